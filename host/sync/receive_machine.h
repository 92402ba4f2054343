#pragma once

#include <functional>
#include <string>

#include "core/result.h"
#include "db/database.h"
#include "sync/change_recorder.h"
#include "sync/shared_folder.h"
#include "sync/sync_pass.h"

namespace corvella {

// What taking another machine's files needs from this machine.
struct Receiving {
  Database& db;
  ChangeRecorder* recorder;  // paused while a file is applied; null when not recording
  const std::string& self;   // this machine's id
  const SharedFolder& folder;
  const std::function<void()>& beforeApplyCommit;  // a seam for tests
};

// Applies `peer`'s change files after the last one applied here, in order,
// each whole or refused whole (remembered as damaged, read again once it
// changes). A gap waits for the engine unless a later base file starts the
// machine afresh; a file from a newer schema holds back that machine's
// later files, not the others'. Adds what it did to `pass`; an error is
// this machine's own trouble.
Result<void> receiveMachine(const Receiving& r, const MachineFolder& peer, SyncPass& pass);

}  // namespace corvella
