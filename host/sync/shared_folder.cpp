#include "sync/shared_folder.h"

#include "core/data_dir.h"
#include "sync/attachment_copy.h"
#include "sync/change_file.h"
#include "sync/changeset_validator.h"
#include "sync/folder_rules.h"

namespace corvella {
namespace {

// The machine folders in changes/ other than this machine's, as it lists them.
std::vector<std::string> machineIds(const FolderHandle& changes, const std::string& self) {
  std::vector<std::string> ids;
  for (const FolderEntry& entry : changes.list())
    if (entry.kind == EntryKind::kFolder && isMachineId(entry.name) && entry.name != self)
      ids.push_back(entry.name);
  return ids;
}

}  // namespace

std::map<std::int64_t, std::string> MachineFolder::changeFiles() const {
  std::map<std::int64_t, std::string> files;
  for (const FolderEntry& entry : dir_.list())
    if (auto seq = changeFileSeq(entry.name)) files.emplace(*seq, entry.name);
  return files;
}

Result<FileRead> MachineFolder::readChangeFile(const std::string& name) const {
  // The size is checked before a byte is read: nothing in the folder can make a pass read more.
  return dir_.read(name, kMaxChangeFileBytes);
}

bool MachineFolder::isBaseFile(const std::string& name) const {
  return startsABase(dir_.readHead(name, kChangeHeaderBytes));
}

std::string MachineFolder::fingerprint(const std::string& name) const {
  return dir_.fingerprint(name);
}

Result<void> MachineFolder::writeChangeFile(std::int64_t seq, std::string_view bytes) const {
  // Written under a temporary name and renamed, so no engine sends half a file.
  return dir_.write(changeFileName(seq), bytes);
}

Result<SharedFolder> SharedFolder::open(const std::filesystem::path& chosen) {
  CV_ASSIGN(folder, FolderHandle::open(chosen));
  CV_ASSIGN(root, folder.child("corvella", true));
  CV_ASSIGN(changes, root.child("changes", true));
  CV_ASSIGN(devices, root.child("devices", true));
  return SharedFolder(std::move(root), std::move(changes), std::move(devices));
}

bool SharedFolder::othersSyncThrough(const std::filesystem::path& chosen,
                                     const std::string& self) {
  auto folder = FolderHandle::open(chosen);
  if (!folder) return false;
  auto root = folder->child("corvella", false);
  if (!root) return false;
  auto changes = root->child("changes", false);
  if (!changes) return false;
  for (const std::string& id : machineIds(*changes, self)) {
    auto dir = changes->child(id, false);
    if (dir && !MachineFolder(id, std::move(*dir)).changeFiles().empty()) return true;
  }
  return false;
}

Result<MachineFolder> SharedFolder::own(const std::string& self) const {
  CV_ASSIGN(dir, changes_.child(self, true));
  return MachineFolder(self, std::move(dir));
}

std::vector<std::string> SharedFolder::otherMachines(const std::string& self) const {
  return machineIds(changes_, self);
}

Result<MachineFolder> SharedFolder::machine(const std::string& id) const {
  CV_ASSIGN(dir, changes_.child(id, false));
  return MachineFolder(id, std::move(dir));
}

Result<FileRead> SharedFolder::readDeviceFile(const std::string& id) const {
  return devices_.read(id + ".json", kMaxDeviceFileBytes);
}

Result<void> SharedFolder::writeDeviceFile(const std::string& id, std::string_view json) const {
  return devices_.write(id + ".json", json);
}

Result<int> SharedFolder::copyAttachments(const std::filesystem::path& local) const {
  CV_ASSIGN(shared, root_.child("attachments", true));
  CV_TRY(makePrivateDir(local));
  CV_ASSIGN(here, FolderHandle::open(local));
  return corvella::copyAttachments(here, shared);
}

}  // namespace corvella
