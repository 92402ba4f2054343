#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/secret_bytes.h"

namespace corvella {

// A file of an encrypted sync folder: a short magic line, then an
// XChaCha20-Poly1305 secret stream under the folder key in chunks of 64 KiB,
// the last one marked final. Every chunk binds the file's kind and name as
// additional data, so a file renamed, or moved into another machine's place
// or another kind's folder, no longer opens.
//   kind "change"      name "<machine id>/<seq>.changeset"
//   kind "device"      name "<machine id>.json"
//   kind "attachment"  name "<uuid>.<ext>"
inline constexpr std::string_view kSealedMagic = "corvella-sealed-1\n";

std::string sealFile(const SecretBytes& key, std::string_view kind, std::string_view name,
                     std::string_view plain);

// The plain bytes, or an error of kind kDamaged for anything but the whole
// file sealed under this key, kind and name: a changed byte, a cut or
// lengthened file, another name, another key.
Result<std::string> openSealedFile(const SecretBytes& key, std::string_view kind,
                                   std::string_view name, std::string_view sealed);

// Whether the bytes (or a file's first bytes) begin as a sealed file does.
bool looksSealed(std::string_view head);

// How long the sealed file of `plainBytes` bytes is.
std::uint64_t sealedSize(std::uint64_t plainBytes);

}  // namespace corvella
