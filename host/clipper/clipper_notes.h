#pragma once

#include <string>
#include <string_view>

#include "app/app.h"
#include "http/http_types.h"

namespace corvella {

// The clipper's note routes, past the host, token and method checks. They read
// with raw queries and write through the query bridge, so ids, owner,
// timestamps and version snapshots follow the bridge's rules; every write is
// followed by "notes-changed".

// GET /notes: up to 200 notes outside the trash, pinned first, then by
// position, then newest first, as [{"id","title","pinned"}].
HttpResponse listClipperNotes(App& app);

// POST /notes with {"title","content"} and optionally "tags", an array of tag
// names: 201 and the stored row as the bridge answers it; 400 with "tags: ..."
// when the names break the rules.
HttpResponse createClipperNote(App& app, std::string_view body);

// GET /notes/{id}: {"content","id","title"} of a note outside the trash.
HttpResponse readClipperNote(App& app, const std::string& id);

// PATCH /notes/{id} with {"content"} and/or {"append"}; an append wins.
HttpResponse updateClipperNote(App& app, const std::string& id, std::string_view body);

}  // namespace corvella
