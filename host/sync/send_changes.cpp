#include "sync/send_changes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sync/change_file.h"

namespace corvella {

Result<int> sendWaiting(Database& db, const MachineFolder& own) {
  std::vector<std::pair<std::int64_t, std::string>> waiting;
  {
    CV_ASSIGN(rows, db.query("SELECT seq, data FROM sync_outbox ORDER BY seq"));
    while (true) {
      CV_ASSIGN(row, rows.step());
      if (!row) break;
      waiting.emplace_back(rows.columnInt(0), std::string(rows.columnText(1)));
    }
  }
  for (const auto& [seq, bytes] : waiting) {
    // A file of that number that this machine did not write (a crash after
    // writing it leaves the same bytes) is another machine's: never replaced.
    // Anything else under the name (a link) is replaced, never followed.
    CV_ASSIGN(there, own.readChangeFile(changeFileName(seq)));
    if (there.status == FileRead::Status::kRead && there.bytes != bytes)
      return Error{"another machine syncs under this machine's id", ErrorKind::kTaken};
    CV_TRY(own.writeChangeFile(seq, bytes));
    CV_TRY(db.run("DELETE FROM sync_outbox WHERE seq = ?", {seq}));
  }
  return static_cast<int>(waiting.size());
}

}  // namespace corvella
