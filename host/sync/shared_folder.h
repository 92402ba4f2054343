#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "sync/folder_handle.h"
#include "sync/key_file.h"
#include "sync/secret_bytes.h"

namespace corvella {

// One machine's change files in the shared folder: changes/<machine id>/.
class MachineFolder {
 public:
  const std::string& id() const { return id_; }
  // Every name shaped as a change file, by its number, whatever stands under it.
  std::map<std::int64_t, std::string> changeFiles() const;
  // A change file's bytes, refused unread when it is not a plain file of a
  // size we take. In an encrypted folder a sealed file comes opened (and is
  // refused when it does not open under its own name); a plain one comes as it is.
  Result<FileRead> readChangeFile(const std::string& name) const;
  // Whether the file begins what its machine had, from its first line alone
  // (a sealed one is opened whole for it).
  bool isBaseFile(const std::string& name) const;
  // The number of this machine's first sealed file: every file before it is
  // from before the machine held the folder key. Files are sealed from some
  // number on, so a few looks find it.
  std::optional<std::int64_t> firstSealedFile() const;
  // Whether any change file here is still plain.
  bool hasPlainFiles() const;
  // Removes the plain change files numbered below `seq`; sealed ones stay.
  Result<void> removePlainFilesBelow(std::int64_t seq) const;
  // What stands under the name now, to tell whether a refused file changed since.
  std::string fingerprint(const std::string& name) const;
  // Writes this machine's file of that number whole, never half of it.
  Result<void> writeChangeFile(std::int64_t seq, std::string_view bytes) const;

 private:
  friend class SharedFolder;
  MachineFolder(std::string id, FolderHandle dir, std::shared_ptr<const SecretBytes> key)
      : id_(std::move(id)), dir_(std::move(dir)), key_(std::move(key)) {}
  bool sealedAt(const std::string& name) const;
  std::string sealedName(const std::string& name) const { return id_ + "/" + name; }
  std::string id_;
  FolderHandle dir_;
  std::shared_ptr<const SecretBytes> key_;  // set in an encrypted folder this machine has unlocked
};

// The folder a sync engine carries between the user's machines, as one pass
// sees it: <folder>/corvella/ with changes/, devices/ and attachments/, each
// opened once and never through a link, and key.json once it is encrypted.
// Every file a pass reads from the folder or writes into it goes through
// here; once sealWith() has given it the folder key, every file written is
// sealed (sync/sealed_file.h) and every sealed file read is opened.
class SharedFolder {
 public:
  static Result<SharedFolder> open(const std::filesystem::path& chosen);
  // Whether another machine has change files in the chosen folder already;
  // read as it stands, making nothing.
  static bool othersSyncThrough(const std::filesystem::path& chosen, const std::string& self);

  // This machine's own change files, their folder made when missing.
  Result<MachineFolder> own(const std::string& self) const;
  // The ids of the other machines that have change files, as the folder lists them.
  std::vector<std::string> otherMachines(const std::string& self) const;
  // Another machine's change files; fails when its folder has gone or is no
  // folder since it was listed.
  Result<MachineFolder> machine(const std::string& id) const;

  // The folder key, wrapped (key.json): none while the folder is plain; an
  // error of kind kDamaged for a damaged file or one from a newer version.
  Result<std::optional<KeyFile>> readKeyFile() const;
  Result<void> writeKeyFile(const KeyFile& file) const;
  // From now on, files are sealed and opened with `key`.
  void sealWith(std::shared_ptr<const SecretBytes> key) { key_ = std::move(key); }
  bool sealing() const { return key_ != nullptr; }

  // A machine's device file: its name and when it last synced, as JSON text.
  Result<FileRead> readDeviceFile(const std::string& id) const;
  Result<void> writeDeviceFile(const std::string& id, std::string_view json) const;

  // Copies each attachment of `local` (this machine's folder, made when
  // missing) into the shared folder once, and each one there into `local`.
  Result<int> copyAttachments(const std::filesystem::path& local) const;

 private:
  SharedFolder(FolderHandle root, FolderHandle changes, FolderHandle devices)
      : root_(std::move(root)), changes_(std::move(changes)), devices_(std::move(devices)) {}
  FolderHandle root_, changes_, devices_;
  std::shared_ptr<const SecretBytes> key_;
};

}  // namespace corvella
