/*
 * Connects the sync settings to the app's SyncService: an operation looks the service up with
 * syncServiceOf, which builds it on first use, acts on it and answers with the syncer's status
 * read afterwards, while the folder dialog needs only the window's shell.
 */
#include "sync/sync_operations.h"

#include "core/text.h"
#include "sync/sync_service.h"

namespace corvella {

Result<nlohmann::json> GetSyncStatus(App& app) {
  CV_ASSIGN(service, syncServiceOf(app));
  return service->syncer().status();
}

Result<std::string> ChooseSyncFolder(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return Error{"no window"};
  return shell->folderDialog({"Choose the folder your sync app keeps in step", "", {}});
}

Result<nlohmann::json> StartSync(App& app, const std::string& folder,
                                 const std::string& machineName) {
  CV_ASSIGN(service, syncServiceOf(app));
  CV_TRY(service->start(folder, machineName));
  return service->syncer().status();
}

Result<nlohmann::json> SyncNow(App& app) {
  CV_ASSIGN(service, syncServiceOf(app));
  // The pass runs on the calling thread, so the status below is read after it; a failed pass
  // answers its error instead.
  CV_TRY(service->passNow());
  return service->syncer().status();
}

Result<nlohmann::json> StopSync(App& app) {
  CV_ASSIGN(service, syncServiceOf(app));
  CV_TRY(service->stop());
  return service->syncer().status();
}

Result<nlohmann::json> SetSyncMachineName(App& app, const std::string& name) {
  CV_ASSIGN(service, syncServiceOf(app));
  CV_TRY(service->syncer().setMachineName(std::string(trimAscii(name))));
  return service->syncer().status();
}

}  // namespace corvella
