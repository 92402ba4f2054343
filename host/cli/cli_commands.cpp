/*
 * Runs the program's command-line words against an App. runCliCommand looks the first word up in
 * kCommands, checks the number of arguments and calls the handler, which does its work through the
 * app's services and answers an exit status. Handlers send results meant for other programs to
 * io.out and progress, summaries and failures to io.err, so redirected output holds data alone.
 * Failures go through failed(), which picks the status from the message text.
 */
#include "cli/cli_commands.h"

#include <nlohmann/json.hpp>

#include "capture/quick_capture.h"
#include "backup/json_backup.h"
#include "backup/markdown.h"
#include "core/data_dir.h"
#include "import/import_app.h"
#include "import/vault_writer.h"
#include "search/search.h"
#include "sync/secret_bytes.h"
#include "sync/sync_service.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

// One row of the command table. run gets the full word list with the command itself at index 0, so
// a handler's first argument is args[1]; the arguments field does not count the command.
struct Command {
  std::string_view name;
  int arguments;  // exactly this many; -1: one or more
  int (*run)(App&, const std::vector<std::string>&, const CliStreams&);
};

// A failure's status: the busy timeout has its own, so scripts can retry.
int failed(const CliStreams& io, const std::string& message) {
  io.err("corvella: " + message + "\n");
  // The busy case is known only by its wording, so the database's message has to reach this point
  // intact. Handlers may put text in front of it, as in "search: database is locked", because find
  // looks anywhere in the string.
  const bool busy = message.find("database is locked") != std::string::npos ||
                    message.find("database is busy") != std::string::npos;
  return busy ? kExitBusy : kExitFailed;
}

// The callback holds io by reference, so the returned object must not outlive the caller's
// streams. The handlers pass it straight into the call that does the work. A report reads like
// "tasks: 3 of 12".
ExchangeProgress reportTo(const CliStreams& io) {
  return {[&io](std::string_view what, std::size_t done, std::size_t total) {
            io.err(std::string(what) + ": " + std::to_string(done) + " of " +
                   std::to_string(total) + "\n");
          },
          {}};
}

int exportBackupCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  io.err("exporting the backup to " + args[1] + "\n");
  auto written = exportBackupFile(app, args[1], reportTo(io));
  if (!written) return failed(io, written.error().message);
  io.err("wrote " + std::to_string(*written) + " bytes\n");
  return kExitOk;
}

int importBackupCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  io.err("importing the backup " + args[1] + "\n");
  auto count = importBackupFile(app, args[1], reportTo(io));
  if (!count) return failed(io, count.error().message);
  io.err("imported " + std::to_string(*count) + " records\n");
  return kExitOk;
}

int exportMarkdownCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  // The target folder is made first, so a path that cannot be created fails before any note is
  // exported. makeDirs' message gets its prefix here, while the exporter's own is passed on as it
  // is.
  if (auto made = makeDirs(args[1]); !made) return failed(io, "export failed: " + made.error().message);
  auto written = exportMarkdownFolder(app, args[1], reportTo(io));
  if (!written) return failed(io, written.error().message);
  io.err("exported " + std::to_string(*written) + " notes to " + args[1] + "\n");
  return kExitOk;
}

int importMarkdownCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  io.err("importing Markdown files from " + args[1] + "\n");
  auto stored = importMarkdownFolder(app, args[1], reportTo(io));
  if (!stored) return failed(io, stored.error().message);
  io.err("imported " + std::to_string(*stored) + " notes\n");
  return kExitOk;
}

// "1 note", "2 notes".
std::string counted(std::size_t n, const std::string& thing) {
  // Only a plain "s" is added, so thing must be a word or phrase whose plural ends that way: 0
  // gives "0 notes", 1 gives "1 note".
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// The notes as a folder of Markdown files; what was left out goes to standard error.
int exportVaultCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  auto db = app.waitForDatabase();
  if (!db) return failed(io, "export-vault: " + db.error().message);
  auto report = exportVault(**db, args[1]);
  if (!report) return failed(io, "export-vault: " + report.error().message);
  io.err("exported " + counted(report->notes, "note") + ", " + counted(report->folders, "folder") + " and " +
         counted(report->attachments, "attachment") + " to " + args[1] + "\n");
  // Notes and attachments left out do not change the exit status; they are only mentioned, and a
  // count of zero prints nothing.
  if (report->trashed > 0) io.err("left out " + counted(report->trashed, "note") + " in the trash\n");
  if (report->protectedNotes > 0) io.err("left out " + counted(report->protectedNotes, "protected note") + "\n");
  if (report->missingAttachments > 0)
    io.err(counted(report->missingAttachments, "attachment") + " the notes point at could not be found\n");
  return kExitOk;
}

// The hits of SearchNotes, one JSON object a line.
int searchCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  std::string query;
  // Joins the words with single spaces, so search blue whale and search "blue whale" ask for the
  // same thing. The i > 1 test keeps a space from the front.
  for (std::size_t i = 1; i < args.size(); ++i) query += (i > 1 ? " " : "") + args[i];
  auto db = app.waitForDatabase();
  if (!db) return failed(io, "search: " + db.error().message);
  // SearchNotes answers JSON text. With exceptions off, text that does not parse becomes a
  // discarded value, which is not an array and so takes the empty branch below.
  const Json hits = Json::parse(SearchNotes(**db, query), nullptr, false);
  std::string lines;
  // Indent -1 keeps a hit on one line, and JSON escapes line breaks inside strings, so a reader
  // can split the output by line. The replace handler swaps invalid UTF-8 for the replacement
  // character, where the default would throw.
  for (const Json& hit : hits.is_array() ? hits : Json::array())
    lines += hit.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  io.out(lines);
  return kExitOk;
}

// Standard input stored as quick capture stores it.
int newNoteCommand(App& app, const std::vector<std::string>&, const CliStreams& io) {
  auto text = io.readInput();
  if (!text) return failed(io, "new-note: " + text.error().message);
  if (auto stored = CreateQuickNote(app, *text); !stored)
    return failed(io, "new-note: " + stored.error().message);
  return kExitOk;
}

// One pass through the sync folder; what it did goes to standard error.
int syncCommand(App& app, const std::vector<std::string>&, const CliStreams& io) {
  auto service = syncServiceOf(app);
  if (!service) return failed(io, "sync: " + service.error().message);
  // The pass runs within this call, so its counts are complete when the summary below is written.
  auto pass = (*service)->passNow();
  if (!pass) return failed(io, "sync: " + pass.error().message);
  io.err("sent " + std::to_string(pass->sent) + " and applied " + std::to_string(pass->received) +
         " change files (" + std::to_string(pass->changes) + " changes)\n");
  // Kept versions and damaged files are reported as extra lines, and the command still ends with
  // kExitOk.
  if (pass->keptVersions > 0)
    io.err(std::to_string(pass->keptVersions) + " note texts that lost a conflict were kept as versions\n");
  if (pass->damaged > 0) io.err(std::to_string(pass->damaged) + " damaged change files were skipped\n");
  return kExitOk;
}

int syncStatusCommand(App& app, const std::vector<std::string>&, const CliStreams& io) {
  auto service = syncServiceOf(app);
  if (!service) return failed(io, "sync-status: " + service.error().message);
  io.out((*service)->syncer().status().dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  return kExitOk;
}

// import PATH [--from enex|vault|keep|notion] [--into FOLDER_NAME]: the report as JSON on
// standard output, progress on standard error.
int importCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  ImportRequest request;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    // An option in last place has no value and falls through to the "unexpected" branch, so import
    // notes.enex --into is a usage error.
    const bool hasValue = i + 1 < args.size();
    if (word == "--from" && hasValue) {
      // Stepping i here consumes the value, so the loop does not take it for the path. The message
      // below relies on that step too: args[i] is by then the rejected name.
      request.format = importFormatNamed(args[++i]);
      if (!request.format) return failed(io, "import: unknown source \"" + args[i] + "\" (enex, vault, keep or notion)");
    } else if (word == "--into" && hasValue) {
      request.into = args[++i];
    } else if (word.starts_with("--") || !request.path.empty()) {
      // A second plain word lands here as well, since only one path is accepted; a path with
      // spaces therefore has to be quoted.
      io.err("corvella: import: unexpected " + word + "\n" + cliUsage());
      return kExitUsage;
    } else {
      request.path = word;
    }
  }
  // Also catches an empty argument, which leaves the path empty just as a missing one does.
  if (request.path.empty()) {
    io.err("corvella: import: which file or folder?\n" + cliUsage());
    return kExitUsage;
  }
  // This callback gets two counts and no label, so reportTo, whose callback also takes a label,
  // does not fit.
  auto report = importNotesInto(app, request, [&io](std::size_t done, std::size_t total) {
    io.err("import: " + std::to_string(done) + " of " + std::to_string(total) + "\n");
  });
  if (!report) return failed(io, report.error().message);
  io.out(report->toJson().dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  io.err("imported " + std::to_string(report->notes) + " notes from " + report->source +
         (report->losses.empty() ? std::string() : "; " + std::to_string(report->losses.size()) + " things left out") + "\n");
  return kExitOk;
}

// The passphrase or recovery code from the first line of standard input,
// never from the command line, where other users' process lists would show it.
int syncUnlockCommand(App& app, const std::vector<std::string>&, const CliStreams& io) {
  auto input = io.readInput();
  if (!input) return failed(io, "sync-unlock: " + input.error().message);
  // Without a line break find gives npos and substr takes the whole input. The next line drops the
  // carriage return of a Windows line ending: "abc\r\n" becomes "abc\r", then "abc".
  std::string secret = input->substr(0, input->find('\n'));
  if (!secret.empty() && secret.back() == '\r') secret.pop_back();
  // The full input is no longer needed once the first line is copied out, and wiping it before the
  // checks below covers the early returns too.
  wipeText(*input);
  if (secret.empty()) return failed(io, "sync-unlock: give the passphrase on standard input");
  auto service = syncServiceOf(app);
  if (!service) {
    wipeText(secret);
    return failed(io, "sync-unlock: " + service.error().message);
  }
  if (auto unlocked = (*service)->syncer().unlock(std::move(secret)); !unlocked)
    return failed(io, "sync-unlock: " + unlocked.error().message);
  // Must stay non-const: operator[] then adds a null for an absent key, so a status without
  // "keyKeptIn" fails the is_string test and the text falls back to "this machine".
  Json status = (*service)->syncer().status();
  std::string where = status["encryption"]["keyKeptIn"].is_string()
                          ? status["encryption"]["keyKeptIn"].get<std::string>()
                          : "this machine";
  io.err("the sync folder is unlocked; its key is kept in " + where + "\n");
  return kExitOk;
}

// Both isCliCommand and runCliCommand read this table, so a new command needs one row here. Its
// help is written separately in cliUsage.
constexpr Command kCommands[] = {
    {"export-backup", 1, exportBackupCommand},     {"import-backup", 1, importBackupCommand},
    {"export-markdown", 1, exportMarkdownCommand}, {"import-markdown", 1, importMarkdownCommand},
    {"search", -1, searchCommand},                 {"new-note", 0, newNoteCommand},
    {"sync", 0, syncCommand},                      {"sync-status", 0, syncStatusCommand},
    {"import", -1, importCommand},                 {"export-vault", 1, exportVaultCommand},
    {"sync-unlock", 0, syncUnlockCommand},
};

}  // namespace

// Matches the exact word, case included. Options such as --help are not in the table and answer
// false.
bool isCliCommand(std::string_view word) {
  for (const Command& c : kCommands)
    if (c.name == word) return true;
  return false;
}

int runCliCommand(App& app, const std::vector<std::string>& args, const CliStreams& io) {
  for (const Command& c : kCommands) {
    // With no words at all each row is skipped, and the call ends in the unknown-command message
    // with an empty name.
    if (args.empty() || c.name != args[0]) continue;
    const int given = static_cast<int>(args.size()) - 1;
    // A count of zero or more must match exactly; a negative one asks for at least one.
    // export-backup a b gives 2 against 1 and is refused, while search a b passes with 2.
    if (c.arguments >= 0 ? given != c.arguments : given < 1) {
      io.err("corvella: " + args[0] + ": wrong number of arguments\n" + cliUsage());
      return kExitUsage;
    }
    // Turns a handler's exception, such as a JSON type error, into a message and a status. Since
    // it goes through failed(), an exception whose text says the database is locked still ends as
    // kExitBusy.
    try {
      return c.run(app, args, io);
    } catch (const std::exception& e) {
      return failed(io, args[0] + ": internal error: " + e.what());
    }
  }
  io.err("corvella: unknown command " + (args.empty() ? std::string() : args[0]) + "\n" +
         cliUsage());
  return kExitUsage;
}

// Written by hand, so the command list has to be kept in step with kCommands, and the last line
// with the kExit values.
std::string cliUsage() {
  return "usage: corvella [COMMAND]\n"
         "Without a command, starts Corvella (or shows the running window).\n"
         "Commands work through the running Corvella, or on the database when none runs:\n"
         "  export-backup FILE     save every note, folder, board, task and reminder as JSON\n"
         "  import-backup FILE     merge a JSON backup into the database\n"
         "  export-markdown DIR    write every note to DIR as a Markdown file\n"
         "  import-markdown DIR    store each Markdown or text file of DIR as a note\n"
         "  export-vault DIR       write every note to DIR (new or empty) as a Markdown file with\n"
         "                         front matter, in folders, with attachments and links between notes\n"
         "  import PATH [--from enex|vault|keep|notion] [--into FOLDER]\n"
         "                         store the notes of an Evernote export (.enex), a folder of\n"
         "                         Markdown files, a Google Keep folder or a Notion export (.zip);\n"
         "                         prints what was stored and what was left out as JSON\n"
         "  search QUERY...        print the matching notes, one JSON object a line\n"
         "  new-note               store standard input as a note, titled by its first line\n"
         "  sync                   send this machine's changes to the sync folder and apply the others'\n"
         "  sync-status            print the sync status as JSON (with whether the folder is\n"
         "                         encrypted and unlocked here)\n"
         "  sync-unlock            open an encrypted sync folder with the passphrase or recovery\n"
         "                         code on the first line of standard input\n"
         "  --password-stdin       with the app lock set: read its password from the first line of\n"
         "                         standard input (without it, the password is asked on the terminal)\n"
         "  --help                 this text\n"
         "  --version              the program's version\n"
         "Exit status: 0 done, 1 failed, 2 usage, 3 database busy, 4 locked.\n";
}

}  // namespace corvella
