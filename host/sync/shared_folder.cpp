/*
 * Gives access to the sync folder: SharedFolder opens its subfolders and hands out a MachineFolder
 * for each machine, which lists, reads, writes and removes that machine's change files. Encryption
 * is settled here, so callers see plain bytes: writes are sealed when key_ is set, and reads pass
 * through openedOrRefused. A file that cannot be opened comes back as a refused FileRead with its
 * reason, while an error Result means the read itself failed.
 */
#include "sync/shared_folder.h"

#include "core/data_dir.h"
#include "sync/attachment_copy.h"
#include "sync/change_file.h"
#include "sync/changeset_validator.h"
#include "sync/folder_rules.h"
#include "sync/sealed_file.h"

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

// A sealed file read from the folder: opened, or refused as damaged with why.
FileRead openedOrRefused(FileRead read, const SecretBytes* key, std::string_view kind,
                         const std::string& name) {
  // A plain file passes as it was read, even when a key is held. Only a file opened here gets
  // `sealed` set, and take relies on that to refuse plain files numbered at or after the first
  // sealed one.
  if (read.status != FileRead::Status::kRead || !looksSealed(read.bytes)) return read;
  FileRead out;
  // Carried over before any refusal, since retryDamaged compares it later to see whether the file
  // has changed.
  out.fingerprint = std::move(read.fingerprint);
  if (!key) {
    out.status = FileRead::Status::kRefused;
    out.reason = "sealed, and this machine holds no key for the folder";
    return out;
  }
  auto plain = openSealedFile(*key, kind, name, read.bytes);
  if (!plain) {
    out.status = FileRead::Status::kRefused;
    out.reason = plain.error().message;
    return out;
  }
  out.status = FileRead::Status::kRead;
  out.bytes = std::move(*plain);
  out.sealed = true;
  return out;
}

}  // namespace

std::map<std::int64_t, std::string> MachineFolder::changeFiles() const {
  std::map<std::int64_t, std::string> files;
  // Names that give no number are skipped. The map sorts by number, which receiveMachine,
  // firstSealedFile and removePlainFilesBelow depend on.
  for (const FolderEntry& entry : dir_.list())
    if (auto seq = changeFileSeq(entry.name)) files.emplace(*seq, entry.name);
  return files;
}

// With a key the limit grows by the seal's overhead, so a plain file of the largest size still
// fits once sealed.
Result<FileRead> MachineFolder::readChangeFile(const std::string& name) const {
  // The size is checked before a byte is read: nothing in the folder can make a pass read more.
  CV_ASSIGN(read, dir_.read(name, key_ ? sealedSize(kMaxChangeFileBytes) : kMaxChangeFileBytes));
  return openedOrRefused(std::move(read), key_.get(), "change", sealedName(name));
}

bool MachineFolder::isBaseFile(const std::string& name) const {
  std::string head = dir_.readHead(name, kChangeHeaderBytes);
  // A plain file shows its header in the first bytes. A sealed one hides it, so the whole file has
  // to be opened.
  if (!looksSealed(head)) return startsABase(head);
  auto read = readChangeFile(name);
  // A file that cannot be read or opened counts as no base, so receiveMachine does not jump a gap
  // to reach it.
  return read && read->status == FileRead::Status::kRead && startsABase(read->bytes);
}

bool MachineFolder::sealedAt(const std::string& name) const {
  return looksSealed(dir_.readHead(name, kSealedMagic.size()));
}

std::optional<std::int64_t> MachineFolder::firstSealedFile() const {
  const auto files = changeFiles();
  std::vector<std::pair<std::int64_t, std::string>> list(files.begin(), files.end());
  // The first sealed one by halving: plain files come before sealed ones.
  std::size_t low = 0, high = list.size();
  // Files before low are plain, those from high on are sealed. With files 3 to 7 sealed from 6 on,
  // the middles are index 2 (plain), 4 and 3 (both sealed), which leaves low at 3, file 6. A plain
  // file among the sealed ones would break this order and could shift the answer.
  while (low < high) {
    std::size_t mid = (low + high) / 2;
    if (sealedAt(list[mid].second)) high = mid;
    else low = mid + 1;
  }
  if (low == list.size()) return std::nullopt;
  return list[low].first;
}

bool MachineFolder::hasPlainFiles() const {
  const auto files = changeFiles();
  // The lowest number is enough to look at, since plain files come before sealed ones.
  return !files.empty() && !sealedAt(files.begin()->second);
}

Result<void> MachineFolder::removePlainFilesBelow(std::int64_t seq) const {
  for (const auto& [number, name] : changeFiles()) {
    // Numbers ascend, so the first one at or above seq ends the walk.
    if (number >= seq) break;
    // Each file's own head is tested, so a sealed file below seq stays.
    if (!sealedAt(name)) CV_TRY(dir_.removeFile(name));
  }
  return {};
}

std::string MachineFolder::fingerprint(const std::string& name) const {
  return dir_.fingerprint(name);
}

Result<void> MachineFolder::writeChangeFile(std::int64_t seq, std::string_view bytes) const {
  // Written under a temporary name and renamed, so no engine sends half a file.
  const std::string name = changeFileName(seq);
  // Kind and name must be those readChangeFile passes, or the file would not open again.
  if (key_) return dir_.write(name, sealFile(*key_, "change", sealedName(name), bytes));
  return dir_.write(name, bytes);
}

Result<SharedFolder> SharedFolder::open(const std::filesystem::path& chosen) {
  CV_ASSIGN(folder, FolderHandle::open(chosen));
  CV_ASSIGN(root, folder.child("corvella", true));
  CV_ASSIGN(changes, root.child("changes", true));
  CV_ASSIGN(devices, root.child("devices", true));
  return SharedFolder(std::move(root), std::move(changes), std::move(devices));
}

// Answers false when a folder cannot be opened, so trouble reaching it looks the same as nobody
// syncing there.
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
    // No key is needed, because only names are listed. A machine folder without change files does
    // not count.
    if (dir && !MachineFolder(id, std::move(*dir), nullptr).changeFiles().empty()) return true;
  }
  return false;
}

Result<MachineFolder> SharedFolder::own(const std::string& self) const {
  CV_ASSIGN(dir, changes_.child(self, true));
  return MachineFolder(self, std::move(dir), key_);
}

std::vector<std::string> SharedFolder::otherMachines(const std::string& self) const {
  return machineIds(changes_, self);
}

Result<MachineFolder> SharedFolder::machine(const std::string& id) const {
  CV_ASSIGN(dir, changes_.child(id, false));
  return MachineFolder(id, std::move(dir), key_);
}

Result<std::optional<KeyFile>> SharedFolder::readKeyFile() const {
  CV_ASSIGN(read, root_.read(kKeyFileName, kMaxKeyFileBytes));
  // A missing key file is an empty optional, not an error, so callers can tell it from a damaged
  // one.
  if (read.status == FileRead::Status::kMissing) return std::optional<KeyFile>();
  if (read.status == FileRead::Status::kRefused)
    return Error{"The sync folder's key file is damaged (" + read.reason + ")", ErrorKind::kDamaged};
  CV_ASSIGN(file, decodeKeyFile(read.bytes));
  return std::optional<KeyFile>(std::move(file));
}

Result<void> SharedFolder::writeKeyFile(const KeyFile& file) const {
  return root_.write(kKeyFileName, encodeKeyFile(file));
}

Result<FileRead> SharedFolder::readDeviceFile(const std::string& id) const {
  const std::string name = id + ".json";
  // The sealed limit applies with or without a key, so a machine lacking the key refuses a sealed
  // file for that reason and not for its size.
  CV_ASSIGN(read, devices_.read(name, sealedSize(kMaxDeviceFileBytes)));
  return openedOrRefused(std::move(read), key_.get(), "device", name);
}

Result<void> SharedFolder::writeDeviceFile(const std::string& id, std::string_view json) const {
  const std::string name = id + ".json";
  if (key_) return devices_.write(name, sealFile(*key_, "device", name, json));
  return devices_.write(name, json);
}

Result<int> SharedFolder::copyAttachments(const std::filesystem::path& local) const {
  CV_ASSIGN(shared, root_.child("attachments", true));
  // Has to come before the open below, which needs the directory to exist.
  CV_TRY(makePrivateDir(local));
  CV_ASSIGN(here, FolderHandle::open(local));
  // Qualified because the bare name would find this member function and not the free one.
  return corvella::copyAttachments(here, shared, key_.get());
}

}  // namespace corvella
