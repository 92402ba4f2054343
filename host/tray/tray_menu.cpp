/*
 * Holds the fixed tray menu and the two rules that TrayActions::run() asks about a command:
 * whether to show the window first, and which bound operation to call when the command has no case
 * of its own.
 */
#include "tray/tray_menu.h"

#include "core/process.h"

namespace corvella {

const std::vector<TrayItem>& trayMenu() {
  using K = TrayItemKind;
  using C = TrayCommand;
  // Built once on the first call and kept for the life of the process, so the returned reference
  // stays valid. Labels and separators keep the default command None.
  static const std::vector<TrayItem> items = {
      {K::Label, std::string("Corvella v") + kVersion, ""},
      {K::Separator, "", ""},
      {K::Action, "Open Corvella", "Show the Corvella window", C::Open},
      {K::Action, "New note", "Create a new note", C::NewNote},
      {K::Action, "Lock now", "Lock Corvella until its password is given", C::LockNow},
      {K::Separator, "", ""},
      {K::Action, "Export backup...", "Save all data to a JSON file", C::ExportBackup},
      {K::Action, "Export notes as Markdown...", "Save notes as .md files", C::ExportMarkdown},
      {K::Action, "Import backup...", "Restore data from a JSON backup", C::ImportBackup},
      {K::Action, "Import notes...", "Import an Evernote or Google Keep export", C::ImportNotes},
      {K::Action, "Import Markdown folder...", "Import .md files as notes", C::ImportMarkdown},
      {K::Separator, "", ""},
      {K::Check, "Start at login", "Launch Corvella at login", C::ToggleAutostart},
      {K::Separator, "", ""},
      {K::Action, "Quit", "Quit Corvella completely", C::Quit},
  };
  return items;
}

bool showsWindow(TrayCommand command) {
  // Lists the exceptions, so a newly added command shows the window unless named here. LockNow is
  // one because run() shows the window itself, only when locking fails.
  return command != TrayCommand::None && command != TrayCommand::ToggleAutostart &&
         command != TrayCommand::Quit && command != TrayCommand::LockNow;
}

std::string_view trayOperation(TrayCommand command) {
  switch (command) {
    case TrayCommand::ExportBackup:
      return "ExportBackupDialog";
    case TrayCommand::ExportMarkdown:
      return "ExportMarkdownDialog";
    case TrayCommand::ImportBackup:
      return "ImportBackupDialog";
    case TrayCommand::ImportMarkdown:
      return "ImportMarkdownDialog";
    // Empty means nothing to call: Open ends here, having only shown the window.
    default:
      return {};
  }
}

}  // namespace corvella
