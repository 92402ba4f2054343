#pragma once

#include <string_view>

#include "core/result.h"
#include "sync/folder_handle.h"
#include "sync/secret_bytes.h"

namespace corvella {

// An attachment travels only as <uuid>.<ext>, the UUID in lower case and the
// extension one of the image types the app stores. Anything else in either
// folder (an engine's temporary or conflict names, a file planted under
// another name or type) is left where it is.
bool isAttachmentName(std::string_view name);

// Each attachment here is copied once into the shared folder, and each one
// another machine put there is copied here. Only plain files of at most the
// attachment size limit are read, never through a link, and copies are
// written 0600 under a temporary name renamed into place, replacing (never
// following) whatever stood under the name. Answers how many were copied.
// With the folder key (an encrypted folder), copies into the shared folder
// are sealed under their names, sealed ones are opened on the way here (one
// that does not open is passed over), and a plain one still there from
// before is taken and then replaced by its sealed form.
Result<int> copyAttachments(const FolderHandle& local, const FolderHandle& shared,
                            const SecretBytes* key = nullptr);

}  // namespace corvella
