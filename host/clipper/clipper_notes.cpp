#include "clipper/clipper_notes.h"

#include <memory>
#include <mutex>
#include <optional>

#include "clipper/clipper_answers.h"
#include "core/json_depth.h"
#include "core/json_text.h"
#include "core/tags.h"
#include "core/text.h"
#include "dbapi/bridge.h"
#include "dbapi/rows.h"

namespace corvella {
namespace {

using Ordered = nlohmann::ordered_json;

constexpr const char* kListNotes =
    "SELECT id, title, pinned FROM notes WHERE is_deleted = 0 "
    "ORDER BY pinned DESC, position ASC, created_at DESC LIMIT 200";
constexpr const char* kReadNote =
    "SELECT title, content FROM notes WHERE id = ? AND is_deleted = 0";
constexpr const char* kReadContent =
    "SELECT content FROM notes WHERE id = ? AND is_deleted = 0";

// A request body's text members: absent and null both read as "not given".
struct BodyFields {
  std::optional<std::string> title, content, append;
  std::optional<Json> tags;  // checked where a note is made
};

// Nothing when the body is not one JSON object whose members of interest are text or null.
std::optional<BodyFields> decodeBody(std::string_view body) {
  if (nestsDeeperThan(body)) return std::nullopt;
  Json doc = Json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  BodyFields fields;
  for (auto [key, slot] : {std::pair{"title", &fields.title}, std::pair{"content", &fields.content},
                           std::pair{"append", &fields.append}}) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) continue;
    if (!it->is_string()) return std::nullopt;
    *slot = it->get<std::string>();
  }
  if (auto tags = doc.find("tags"); tags != doc.end() && !tags->is_null())
    fields.tags = std::move(*tags);
  return fields;
}

std::string textOf(const Json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A stored pinned flag (NULL reads as unpinned); nothing when it is not a number.
std::optional<bool> pinnedOf(const Statement& rows, int column) {
  switch (rows.columnType(column)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return rows.columnInt(column) != 0;
    case SQLITE_FLOAT: return rows.columnDouble(column) != 0;
    default: return std::nullopt;
  }
}

// Text, or bytes read as text.
bool isText(const Statement& rows, int column) {
  const int type = rows.columnType(column);
  return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

HttpResponse noDatabase() { return errorAnswer(500, "database not open"); }

// The list as last answered, with the connection it was read from, that
// connection's change count and the file's data version before the read:
// while none has moved, nothing was written since and the same answer stands.
// The change count sees this process's writes, the data version those of
// another process (the command line on the same file). A write during the
// read only makes the next request read again.
struct ListCache {
  std::mutex mutex;
  std::weak_ptr<Database> db;
  std::int64_t changes = -1;
  std::int64_t dataVersion = -1;
  std::string body;
};

ListCache& listCache() {
  static ListCache cache;
  return cache;
}

HttpResponse listAnswer(std::string body) {
  HttpResponse r;
  r.status = 200;
  r.headers.emplace_back("Content-Type", "application/json");
  r.body = std::move(body);
  return r;
}

// The content a note holds once `append` is added to what it has.
std::string appended(const std::string& current, const std::string& append) {
  return current.empty() ? append : current + "\n\n" + append;
}

// The "notes-changed" payload: the ids of the notes written.
Json noteIds(const Rows& rows) {
  Json ids = Json::array();
  for (const Json& row : rows)
    if (auto id = row.find("id"); id != row.end() && id->is_string()) ids.push_back(*id);
  return Json{{"notes", ids}};
}

}  // namespace

// The answer is written straight from the result set, in one pass, and kept
// until the next write.
HttpResponse listClipperNotes(App& app) {
  auto db = app.db();
  if (!db) return noDatabase();
  const std::int64_t changes = db->totalChanges();
  auto dataVersion = db->scalar("PRAGMA data_version");
  if (!dataVersion) return errorAnswer(500, dataVersion.error().message);
  ListCache& cache = listCache();
  {
    std::lock_guard lock(cache.mutex);
    if (cache.db.lock() == db && cache.changes == changes && cache.dataVersion == *dataVersion)
      return listAnswer(cache.body);
  }
  auto rows = db->prepared(kListNotes);
  if (!rows) return errorAnswer(500, rows.error().message);
  std::string out;
  out.reserve(16 * 1024);
  JsonWriter<Json> json(out, true);
  out += '[';
  bool first = true;
  for (;;) {
    auto more = rows->step();
    if (!more) return errorAnswer(500, more.error().message);
    if (!*more) break;
    auto pinned = pinnedOf(*rows, 2);
    // A row that does not read as text, text and flag is left out, not fatal.
    if (!isText(*rows, 0) || !isText(*rows, 1) || !pinned) continue;
    out += first ? "{\"id\":" : ",{\"id\":";
    first = false;
    json.write(Json(rows->columnText(0)));
    out += ",\"title\":";
    json.write(Json(rows->columnText(1)));
    out += *pinned ? ",\"pinned\":true}" : ",\"pinned\":false}";
  }
  out += "]\n";
  {
    std::lock_guard lock(cache.mutex);
    cache.db = db;
    cache.changes = changes;
    cache.dataVersion = *dataVersion;
    cache.body = out;
  }
  return listAnswer(std::move(out));
}

HttpResponse createClipperNote(App& app, std::string_view body) {
  auto fields = decodeBody(body);
  if (!fields) return errorAnswer(400, "bad json");
  std::string title = fields->title.value_or("");
  if (isBlank(title)) title = "Untitled";
  Json row = {{"title", title}, {"content", fields->content.value_or("")}, {"pinned", false}};
  // Tags are optional: an array of names that keep the rules, or a 400 that says which broke.
  if (fields->tags) {
    if (!fields->tags->is_array())
      return errorAnswer(400, "tags: expected a JSON array of tag names");
    auto tags = checkTags(*fields->tags);
    if (!tags) return errorAnswer(400, tags.error().message);
    row["tags"] = std::move(*tags);
  }

  auto db = app.db();
  if (!db) return noDatabase();
  auto stored = QueryBridge(*db, app.clock()).insert("notes", {row});
  if (!stored) return errorAnswer(500, stored.error().message);
  app.emit("notes-changed", noteIds(*stored));
  HttpResponse r;
  r.status = 201;
  r.headers.emplace_back("Content-Type", "application/json");
  r.body = encodeRows(*stored);
  return r;
}

HttpResponse readClipperNote(App& app, const std::string& id) {
  auto db = app.db();
  if (!db) return errorAnswer(404, "not found");
  auto rows = queryRows(*db, kReadNote, {id});
  if (!rows || rows->empty()) return errorAnswer(404, "not found");
  const Json& note = rows->front();
  return jsonAnswer(200, Ordered{{"content", textOf(note, "content")}, {"id", id},
                                 {"title", textOf(note, "title")}});
}

HttpResponse updateClipperNote(App& app, const std::string& id, std::string_view body) {
  auto fields = decodeBody(body);
  if (!fields) return errorAnswer(400, "bad json");
  auto db = app.db();
  if (!db) return noDatabase();

  // The read and the write of an append share one transaction, so two
  // appends arriving together both land.
  auto tx = db->begin();
  if (!tx) return errorAnswer(500, tx.error().message);
  std::optional<std::string> content = fields->content;
  if (fields->append) {
    auto rows = queryRows(*db, kReadContent, {id});
    if (!rows || rows->empty()) return errorAnswer(404, "not found");
    content = appended(textOf(rows->front(), "content"), *fields->append);
  }
  if (!content) return errorAnswer(400, "content or append required");

  auto updated = QueryBridge(*db, app.clock())
                     .update("notes", Values{{"content", *content}}, {Filter{"id", "eq", id}});
  if (!updated) return errorAnswer(500, updated.error().message);
  if (auto committed = tx->commit(); !committed) return errorAnswer(500, committed.error().message);
  // With the id, so an editor holding this note shows the change or keeps both texts.
  app.emit("notes-changed", Json{{"notes", Json::array({id})}});
  return jsonAnswer(200, Ordered{{"success", true}});
}

}  // namespace corvella
