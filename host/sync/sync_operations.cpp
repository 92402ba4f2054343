/*
 * Apart from the folder dialog, these operations hand the request to the App's SyncService and
 * answer with the syncer's status read afterwards. syncServiceOf makes the service on first use,
 * so whichever operation comes first may create it, and its error ends the operation. Those that
 * take passphrases wipe them here when there is no service to pass them to.
 */
#include "sync/sync_operations.h"

#include "core/text.h"
#include "sync/secret_bytes.h"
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

// start() only requests the first pass, which runs on the worker pool, so this status may still be
// from before it.
Result<nlohmann::json> StartSync(App& app, const std::string& folder,
                                 const std::string& machineName) {
  CV_ASSIGN(service, syncServiceOf(app));
  CV_TRY(service->start(folder, machineName));
  return service->syncer().status();
}

// The pass runs on the calling thread, so the status returned comes after it. A failed pass gives
// the caller its error instead, though passNow has emitted the status by then.
Result<nlohmann::json> SyncNow(App& app) {
  CV_ASSIGN(service, syncServiceOf(app));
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

Result<nlohmann::json> EncryptSyncFolder(App& app, std::string passphrase, std::string repeated) {
  // Not CV_ASSIGN: its early return would skip the wiping below.
  auto service = syncServiceOf(app);
  if (!service) {
    wipeText(passphrase);
    wipeText(repeated);
    return service.error();
  }
  CV_ASSIGN(code, (*service)->syncer().encrypt(std::move(passphrase), std::move(repeated)));
  (*service)->passSoon(std::chrono::milliseconds(0));  // this machine's files are sealed at once
  auto status = (*service)->syncer().status();
  app.emit("sync-status", status);
  // The recovery code goes only into this answer; the event above carries the status without it.
  return nlohmann::json{{"recoveryCode", code}, {"status", status}};
}

Result<nlohmann::json> UnlockSyncFolder(App& app, std::string passphraseOrCode) {
  auto service = syncServiceOf(app);
  if (!service) {
    wipeText(passphraseOrCode);
    return service.error();
  }
  // A failed unlock returns here, before a pass is requested or the event sent.
  CV_TRY((*service)->syncer().unlock(std::move(passphraseOrCode)));
  (*service)->passSoon(std::chrono::milliseconds(0));
  auto status = (*service)->syncer().status();
  app.emit("sync-status", status);
  return status;
}

Result<nlohmann::json> ChangeSyncPassphrase(App& app, std::string old, std::string passphrase,
                                            std::string repeated) {
  auto service = syncServiceOf(app);
  if (!service) {
    wipeText(old);
    wipeText(passphrase);
    wipeText(repeated);
    return service.error();
  }
  CV_TRY((*service)->syncer().changePassphrase(std::move(old), std::move(passphrase),
                                               std::move(repeated)));
  return (*service)->syncer().status();
}

}  // namespace corvella
