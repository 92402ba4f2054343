// Prints the sync figures, measured through two Syncthing daemons on loopback
// carrying one folder between two browser hosts:
//   sync_propagation_ms            a lone note saved on A until B's database has it (median of 5;
//                                  the saves are more than 2 s apart: closer ones are a
//                                  burst, which A sends at its end)
//   baseline_syncthing_file_ms     the same run's engine alone: a small file written into
//                                  A's copy of the folder until it is in B's (median of 5)
//   sync_propagation_ratio         the two, divided
//   sync_propagation_encrypted_ms  the same notes once A has encrypted the folder and B is
//                                  unlocked (median of 5)
//   sync_propagation_encrypted_ratio  that beside sync_propagation_ms
//
//   CORVELLA_SERVE=build/release/host/corvella-serve node e2e/bench/sync.mjs
import { existsSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { arrives, callHost, hostRows } from "../support/hostCall.mjs";
import { startServe } from "../support/serve.mjs";
import { startSyncthingPair } from "../support/syncthing.mjs";
import { median } from "./measure.mjs";

const ROUNDS = 5;
// Longer than the wait after a pass within which a save counts as part of a burst.
const LONE_SAVE_GAP_MS = 2500;

const pair = await startSyncthingPair();
if ("skip" in pair) {
  console.error(`bench: no sync figures: ${pair.skip}`);
  process.exit(1);
}
// No desktop keyring for the hosts: each keeps the folder key in its data folder.
const noKeyring = { env: { CORVELLA_NO_SECRET_SERVICE: "1" } };
const [a, b] = await Promise.all([startServe(noKeyring), startServe(noKeyring)]);
try {
  await callHost(a, "StartSync", pair.folders[0], "laptop");
  await callHost(b, "StartSync", pair.folders[1], "desktop");

  const engine = [];
  for (let round = 0; round < ROUNDS; round++) {
    const name = `probe-${round}.txt`;
    writeFileSync(join(pair.folders[0], name), `probe ${round}\n`);
    engine.push(await arrives(name, async () => existsSync(join(pair.folders[1], name))));
  }

  const rounds = async (prefix) => {
    const times = [];
    for (let round = 0; round < ROUNDS; round++) {
      // A lone save: more than the quiet interval after the last one.
      await new Promise((resolve) => setTimeout(resolve, LONE_SAVE_GAP_MS));
      const id = `${prefix}-${round}`;
      await hostRows(a).insert("notes", [{ id, title: `Travels ${round}`, content: "<p>On its way</p>" }]);
      times.push(await arrives(id, async () => (await hostRows(b).select("notes", { id })).length === 1));
    }
    return median(times);
  };

  const propagation = await rounds("bench-note");
  const baseline = median(engine);
  console.log(`sync_propagation_ms ${propagation} ms`);
  console.log(`baseline_syncthing_file_ms ${baseline} ms`);
  console.log(`sync_propagation_ratio ${(propagation / baseline).toFixed(2)} x`);

  // The same with the folder encrypted, once both machines have changed over.
  const passphrase = "a passphrase for the bench";
  await callHost(a, "EncryptSyncFolder", passphrase, passphrase);
  await arrives("the key file", async () => existsSync(join(pair.folders[1], "corvella", "key.json")));
  await callHost(b, "UnlockSyncFolder", passphrase);
  await arrives("both changed over", async () => {
    const statuses = await Promise.all([callHost(a, "SyncNow"), callHost(b, "SyncNow")]);
    return statuses.every((s) => s.encryption.unlocked && s.encryption.plainMachines.length === 0);
  });
  const encrypted = await rounds("bench-encrypted-note");
  console.log(`sync_propagation_encrypted_ms ${encrypted} ms`);
  console.log(`sync_propagation_encrypted_ratio ${(encrypted / propagation).toFixed(2)} x`);
} catch (error) {
  console.error(a.output(), b.output(), pair.output());
  throw error;
} finally {
  await Promise.all([a.stop(), b.stop()]);
  await pair.stop();
}
