/*
 * Turns a call made by name with a JSON array of arguments into a call of the matching C++
 * function, and its outcome into JSON or an error. callOperation finds the name in one static
 * table, refuses it if the app lock holds and the row is not marked open, and then runs the row's
 * handler with the arguments wrapped in Args. Handlers read their arguments first, so a missing or
 * mistyped one ends the call before the function behind it runs. Rows that use the database
 * directly are built by withBridge or withDatabase, which obtain it anew for each call. Both
 * listing functions read the same table, so they agree with what can be called.
 */
#include "operations/operations.h"

#include <filesystem>
#include <functional>
#include <map>
#include <type_traits>

#include "applock/app_lock.h"
#include "applock/lock_gate.h"
#include "capture/quick_capture.h"
#include "attachments/attachments.h"
#include "attachments/image_store.h"
#include "attachments/remote_image.h"
#include "backup/json_backup.h"
#include "backup/markdown.h"
#include "import/import_app.h"
#include "board_export/board_dialogs.h"
#include "clipper/clipper_server.h"
#include "clipper/clipper_token.h"
#include "core/process.h"
#include "dbapi/bridge.h"
#include "reminders/reminder_actions.h"
#include "search/note_match.h"
#include "search/search.h"
#include "settings/autostart.h"
#include "spelling/speller.h"
#include "sync/sync_operations.h"
#include "update/check_update.h"
#include "update/open_url.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

// The arguments of one call, read by position with their types checked.
class Args {
 public:
  // Keeps a view of the name and a reference to the JSON, not copies, so an Args must not outlive
  // the call it was made for. A handler that starts later work has to copy the values out first.
  Args(std::string_view op, const Json& args) : op_(op), args_(args) {}

  // A missing argument and one of the wrong type end in the same error. Nothing is converted: the
  // number 5 is refused here rather than read as "5".
  Result<std::string> text(std::size_t i) const {
    const Json* v = at(i);
    if (!v || !v->is_string()) return mismatch(i, "text");
    return v->get<std::string>();
  }
  Result<bool> boolean(std::size_t i) const {
    const Json* v = at(i);
    if (!v || !v->is_boolean()) return mismatch(i, "a boolean");
    return v->get<bool>();
  }
  Result<std::int64_t> integer(std::size_t i) const {
    const Json* v = at(i);
    if (v && v->is_number_integer()) return v->get<std::int64_t>();
    // A whole number may also arrive in floating form. 5.0 becomes 5, which equals 5.0 again, and
    // is accepted; 5.5 becomes 5, which differs from 5.5, and falls through to the error.
    if (v && v->is_number_float() && v->get<double>() == static_cast<double>(static_cast<std::int64_t>(v->get<double>())))
      return static_cast<std::int64_t>(v->get<double>());
    return mismatch(i, "an integer");
  }

 private:
  // Null stands for an index past the end and also for arguments that are not an array, so a call
  // sent with an object fails like one with too few arguments. Rows that read no argument accept
  // either.
  const Json* at(std::size_t i) const { return args_.is_array() && i < args_.size() ? &args_[i] : nullptr; }
  // Positions count from 1 in the message: index 0 of DBSelect gives "DBSelect: argument 1 must be
  // text".
  Error mismatch(std::size_t i, const char* expected) const {
    return Error{std::string(op_) + ": argument " + std::to_string(i + 1) + " must be " + expected};
  }
  std::string_view op_;
  const Json& args_;
};

using Handler = std::function<Result<Json>(App&, const Args&)>;

// One row of the table: the call, and whether it answers while the app lock
// holds. Closed unless the row says otherwise.
struct Operation {
  Operation(Handler handler, bool open = false) : call(std::move(handler)), answersWhileLocked(open) {}
  // Lets a bare lambda stand as a table row. Without it, lambda to Handler to Operation would take
  // two user-defined conversions, and C++ applies only one implicitly. The condition keeps the
  // template away from types that cannot be called with these arguments, Operation itself among
  // them, so copying a row still picks the copy constructor.
  template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, App&, const Args&>>>
  Operation(F f) : Operation(Handler(std::move(f))) {}

  Handler call;
  bool answersWhileLocked;
};

// Marks a row that stays open while the lock holds: the lock screen's own
// questions, the reminder alert shown above it, the update notice and the
// window. None of them reads the user's data.
template <typename F>
Operation openWhileLocked(F f) {
  return Operation(Handler(std::move(f)), true);
}

// Wraps a text-returning result as a JSON value.
Result<Json> text(Result<std::string> r) {
  CV_ASSIGN(value, std::move(r));
  // The text becomes one JSON string and is not parsed, so an answer that is itself JSON text
  // reaches the caller as a string.
  return Json(std::move(value));
}

// For functions that only succeed or fail. Success becomes null, which stays distinct from false
// and "", since other rows return those as real answers.
Result<Json> nothing(Result<void> r) {
  CV_TRY(r);
  return Json(nullptr);
}

// Makes a handler that builds a new QueryBridge for each call, so the bridge object carries
// nothing over to the next one. The database is obtained before the body reads its arguments, so a
// failure there is reported ahead of a bad argument.
template <typename F>
Handler withBridge(F body) {
  return [body](App& app, const Args& a) -> Result<Json> {
    CV_ASSIGN(db, app.waitForDatabase());
    QueryBridge bridge(*db, app.clock());
    return body(bridge, a);
  };
}

// The counterpart of withBridge for functions that take the Database itself and need no clock. The
// body gets a plain reference, to be used only until it returns.
template <typename F>
Handler withDatabase(F body) {
  return [body](App& app, const Args& a) -> Result<Json> {
    CV_ASSIGN(db, app.waitForDatabase());
    return body(*db, a);
  };
}

// Built on first use and constant afterwards; C++ runs the initialisation of a local static once
// even when several threads arrive together. std::less<> lets find() take a string_view without
// building a string. Names must be unique: of two rows with the same name the map would keep one
// and drop the other without an error.
const std::map<std::string, Operation, std::less<>>& table() {
  static const std::map<std::string, Operation, std::less<>> operations = {
      {"DBSelect", withBridge([](QueryBridge& b, const Args& a) -> Result<Json> {
         CV_ASSIGN(t, a.text(0));
         CV_ASSIGN(o, a.text(1));
         return text(b.DBSelect(t, o));
       })},
      {"DBInsert", withBridge([](QueryBridge& b, const Args& a) -> Result<Json> {
         CV_ASSIGN(t, a.text(0));
         CV_ASSIGN(r, a.text(1));
         return text(b.DBInsert(t, r));
       })},
      {"DBUpsert", withBridge([](QueryBridge& b, const Args& a) -> Result<Json> {
         CV_ASSIGN(t, a.text(0));
         CV_ASSIGN(r, a.text(1));
         return text(b.DBUpsert(t, r));
       })},
      {"DBUpdate", withBridge([](QueryBridge& b, const Args& a) -> Result<Json> {
         CV_ASSIGN(t, a.text(0));
         CV_ASSIGN(v, a.text(1));
         CV_ASSIGN(o, a.text(2));
         return text(b.DBUpdate(t, v, o));
       })},
      {"DBDelete", withBridge([](QueryBridge& b, const Args& a) -> Result<Json> {
         CV_ASSIGN(t, a.text(0));
         CV_ASSIGN(o, a.text(1));
         return text(b.DBDelete(t, o));
       })},
      {"DBBatch", withBridge([](QueryBridge& b, const Args& a) -> Result<Json> {
         CV_ASSIGN(steps, a.text(0));
         return text(b.DBBatch(steps));
       })},
      {"SearchNotes", withDatabase([](Database& db, const Args& a) -> Result<Json> {
         CV_ASSIGN(q, a.text(0));
         return Json(SearchNotes(db, q));
       })},
      // The notes list's search: a JSON array of lower-case words.
      {"MatchNotes", withDatabase([](Database& db, const Args& a) -> Result<Json> {
         CV_ASSIGN(w, a.text(0));
         // With false as the third argument, malformed text gives a discarded value instead of an
         // exception. That value is not an array, so the next check turns it into the ordinary
         // error.
         const Json words = Json::parse(w, nullptr, false);
         if (!words.is_array()) return Error{"MatchNotes: argument 1 must be a JSON array of words"};
         std::vector<std::string> list;
         // One bad element refuses the whole list: ["tea", 3] fails at 3 before any search runs.
         // An empty array passes and gives an empty list. Lower-casing is up to the caller; the
         // words go on as they came.
         for (const Json& word : words) {
           if (!word.is_string()) return Error{"MatchNotes: argument 1 must be a JSON array of words"};
           list.push_back(word.get<std::string>());
         }
         return text(MatchNotes(db, list));
       })},
      {"SearchTasks", withDatabase([](Database& db, const Args& a) -> Result<Json> {
         CV_ASSIGN(q, a.text(0));
         return Json(SearchTasks(db, q));
       })},
      {"CheckSpelling", [](App&, const Args& a) -> Result<Json> {
         CV_ASSIGN(word, a.text(0));
         SpellingAnswer answer = Speller::forLocale().check(word);
         // Each inner pair begins with a string, which makes the JSON library build an object here
         // rather than an array of arrays.
         return Json{{"misspelled", answer.misspelled}, {"suggestions", answer.suggestions}};
       }},
      {"SaveAttachment", [](App&, const Args& a) -> Result<Json> {
         CV_ASSIGN(data, a.text(0));
         CV_ASSIGN(ext, a.text(1));
         return text(SaveAttachment(data, ext));
       }},
      {"PasteClipboardImage", [](App& app, const Args&) -> Result<Json> {
         Shell* shell = app.ctx();
         // Without a window there is no clipboard to ask, and that is an error. A clipboard
         // without an image is not: it gives an empty string further down.
         if (!shell) return Error{"paste image: no window"};
         auto png = shell->clipboardImage();
         if (!png) return wrap("paste image: ", png.error());
         if (png->empty()) return Json("");  // the clipboard holds no image
         auto stored = storeImage(*png);
         return stored ? Json(*stored) : Result<Json>(wrap("paste image: ", stored.error()));
       }},
      {"InsertImageDialog", [](App& app, const Args&) -> Result<Json> {
         Shell* shell = app.ctx();
         if (!shell) return Error{"insert image: no window"};
         const std::string path = shell->openFileDialog({"Insert image", "", {{"Images", imagePatterns()}}});
         // This must come before storeImageFile, which would otherwise be handed an empty path and
         // turn a cancelled dialog into a storing attempt.
         if (path.empty()) return Json("");  // cancelled
         auto stored = storeImageFile(path);
         return stored ? Json(*stored) : Result<Json>(wrap("insert image: ", stored.error()));
       }},
      // An image file dropped on the window, by the path the drop named.
      {"StoreImageFile", [](App&, const Args& a) -> Result<Json> {
         CV_ASSIGN(path, a.text(0));
         // A relative path such as photo.png would be looked up in this process's working
         // directory, which has no tie to the folder the file was dragged from.
         if (!std::filesystem::path(path).is_absolute()) return Error{"store image: the path is not absolute"};
         auto stored = storeImageFile(path);
         return stored ? Json(*stored) : Result<Json>(wrap("store image: ", stored.error()));
       }},
      {"DownloadImage", [](App&, const Args& a) -> Result<Json> {
         CV_ASSIGN(url, a.text(0));
         return text(DownloadImage(url));
       }},
      {"ExportBackupDialog", [](App& app, const Args&) -> Result<Json> { return Json(ExportBackupDialog(app)); }},
      {"ImportBackupDialog", [](App& app, const Args&) -> Result<Json> { return Json(ImportBackupDialog(app)); }},
      {"ExportMarkdownDialog", [](App& app, const Args&) -> Result<Json> { return Json(ExportMarkdownDialog(app)); }},
      {"ImportMarkdownDialog", [](App& app, const Args&) -> Result<Json> { return Json(ImportMarkdownDialog(app)); }},
      {"ImportNotesDialog", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(kind, a.text(0));
         CV_ASSIGN(format, a.text(1));
         return ImportNotesDialog(app, kind, format);
       }},
      {"ImportNotesPath", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(path, a.text(0));
         CV_ASSIGN(format, a.text(1));
         return ImportNotesPath(app, path, format);
       }},
      {"CancelImport", [](App&, const Args&) -> Result<Json> { return Json(cancelImport()); }},
      {"ExportBoardDialog", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(id, a.text(0));
         return Json(ExportBoardDialog(app, id));
       }},
      {"ImportBoardDialog", [](App& app, const Args&) -> Result<Json> { return Json(ImportBoardDialog(app)); }},
      {"SnoozeReminder", openWhileLocked([](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(id, a.text(0));
         CV_ASSIGN(minutes, a.integer(1));
         // The minutes need no range check here because SnoozeReminder clamps them: -5 becomes 0
         // and 9999999 becomes 525600. It returns nothing, so the caller gets null even when no
         // reminder has this id.
         SnoozeReminder(app, id, minutes);
         return Json(nullptr);
       })},
      {"CompleteReminder", openWhileLocked([](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(id, a.text(0));
         CompleteReminder(app, id);
         return Json(nullptr);
       })},
      {"CloseReminderAlert", openWhileLocked([](App& app, const Args&) -> Result<Json> {
         CloseReminderAlert(app);
         return Json(nullptr);
       })},
      {"ShowQuickCapture", [](App& app, const Args&) -> Result<Json> {
         ShowQuickCapture(app);
         return Json(nullptr);
       }},
      {"HideWindow", openWhileLocked([](App& app, const Args&) -> Result<Json> {
         HideWindow(app);
         return Json(nullptr);
       })},
      {"RestoreFullWindow", openWhileLocked([](App& app, const Args&) -> Result<Json> {
         RestoreFullWindow(app);
         return Json(nullptr);
       })},
      {"CreateQuickNote", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(t, a.text(0));
         return nothing(CreateQuickNote(app, t));
       }},
      {"GetClipboardText", [](App& app, const Args&) -> Result<Json> {
         Shell* shell = app.ctx();
         if (!shell) return Error{"no window"};
         return text(shell->clipboardText());
       }},
      {"HasAppLock", openWhileLocked([](App&, const Args&) -> Result<Json> { return Json(HasAppLock()); })},
      {"CheckAppLockPassword", openWhileLocked([](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(password, a.text(0));
         const bool right = checkLockPassword(app, password);
         // A wrong password is an ordinary answer, false, and leaves the flag as it was, so a
         // failed try does not lock an app that is already open. Among these rows only LockNow
         // clears it.
         if (right) app.lockOpened = true;
         return Json(right);
       })},
      {"LockNow", [](App& app, const Args&) -> Result<Json> {
         if (!HasAppLock()) return Error{"no app lock is set"};
         // Cleared before the event goes out, so a listener that calls back at once already finds
         // the flag down.
         app.lockOpened = false;
         app.emit("app-locked");
         return Json(nullptr);
       }},
      {"SetAppLockPassword", [](App&, const Args& a) -> Result<Json> {
         // This row is closed while the lock holds, so the password cannot be changed from the
         // lock screen. The current one is still passed down along with the new one.
         CV_ASSIGN(current, a.text(0));
         CV_ASSIGN(next, a.text(1));
         return nothing(SetAppLockPassword(current, next));
       }},
      {"IsAutostartEnabled", [](App&, const Args&) -> Result<Json> { return Json(IsAutostartEnabled()); }},
      {"SetAutostart", [](App&, const Args& a) -> Result<Json> {
         CV_ASSIGN(on, a.boolean(0));
         return nothing(SetAutostart(on));
       }},
      {"GetClipperToken", [](App&, const Args&) -> Result<Json> { return Json(GetClipperToken()); }},
      {"GetClipperStatus", [](App& app, const Args&) -> Result<Json> { return toJson(clipperStatus(app)); }},
      {"CheckUpdate", openWhileLocked([](App&, const Args&) -> Result<Json> { return Json(toJson(CheckUpdate())); })},
      {"GetVersion", openWhileLocked([](App&, const Args&) -> Result<Json> { return Json(kVersion); })},
      {"GetSyncStatus", [](App& app, const Args&) { return GetSyncStatus(app); }},
      {"ChooseSyncFolder", [](App& app, const Args&) { return text(ChooseSyncFolder(app)); }},
      {"StartSync", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(folder, a.text(0));
         CV_ASSIGN(name, a.text(1));
         return StartSync(app, folder, name);
       }},
      {"SyncNow", [](App& app, const Args&) { return SyncNow(app); }},
      {"StopSync", [](App& app, const Args&) { return StopSync(app); }},
      {"SetSyncMachineName", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(name, a.text(0));
         return SetSyncMachineName(app, name);
       }},
      {"EncryptSyncFolder", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(passphrase, a.text(0));
         CV_ASSIGN(repeated, a.text(1));
         // The two entries are not compared here, so a mismatch is for EncryptSyncFolder to deal
         // with. After the moves the local strings must not be read again.
         return EncryptSyncFolder(app, std::move(passphrase), std::move(repeated));
       }},
      {"UnlockSyncFolder", [](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(secret, a.text(0));
         return UnlockSyncFolder(app, std::move(secret));
       }},
      {"ChangeSyncPassphrase", [](App& app, const Args& a) -> Result<Json> {
         // The order is old, new, repeated. All three are text, so a caller that swaps them passes
         // every check in this row.
         CV_ASSIGN(old, a.text(0));
         CV_ASSIGN(passphrase, a.text(1));
         CV_ASSIGN(repeated, a.text(2));
         return ChangeSyncPassphrase(app, std::move(old), std::move(passphrase), std::move(repeated));
       }},
      {"OpenURL", openWhileLocked([](App& app, const Args& a) -> Result<Json> {
         CV_ASSIGN(url, a.text(0));
         OpenURL(app, url);
         // Null comes back whatever OpenURL did, so the caller cannot tell from this answer
         // whether a page opened.
         return Json(nullptr);
       })},
  };
  return operations;
}

}  // namespace

Result<Json> callOperation(App& app, std::string_view name, const Json& args) {
  const auto& ops = table();
  auto it = ops.find(name);
  // Names match exactly, case included. This comes before the lock test, so an unknown name gives
  // the same error whether the app is locked or not.
  if (it == ops.end()) return Error{"unknown operation: " + std::string(name)};
  // The row's flag is tested first, so appLockHolds is asked only for closed rows. While the lock
  // holds, GetVersion still answers and DBSelect gives "app is locked".
  if (!it->second.answersWhileLocked && appLockHolds(app)) return Error{"app is locked"};
  return it->second.call(app, Args(name, args));
}

// Follows from the row flags alone, so wrapping a row in openWhileLocked is enough to list it
// here. The map sorts the names, which puts CheckAppLockPassword first.
std::vector<std::string> operationsOpenWhileLocked() {
  std::vector<std::string> names;
  for (const auto& [name, operation] : table())
    if (operation.answersWhileLocked) names.push_back(name);
  return names;
}

// Lists open and closed rows alike, in the map's sorted order rather than the order written above:
// CancelImport comes first.
std::vector<std::string> operationNames() {
  std::vector<std::string> names;
  for (const auto& [name, _] : table()) names.push_back(name);
  return names;
}

}  // namespace corvella
