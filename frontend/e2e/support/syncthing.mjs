// Two Syncthing daemons that talk only to each other over loopback: private
// homes, discovery, relays, NAT traversal, STUN, usage and crash reporting and
// upgrades all off, the GUI off, each device given the other's 127.0.0.1 address.
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

/** A free loopback TCP port. */
function freePort() {
  return new Promise((found, fail) => {
    const server = createServer();
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => found(port));
    });
  });
}

const xmlText = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");

function config(self, devices, folder) {
  const device = (d) =>
    `<device id="${d.id}" name="${d.name}" compression="metadata" introducer="false" autoAcceptFolders="false">` +
    `<address>tcp://127.0.0.1:${d.port}</address></device>`;
  return `<configuration version="36">
  <folder id="corvella-sync" label="corvella-sync" path="${xmlText(folder)}" type="sendreceive"
          rescanIntervalS="5" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false">
    ${devices.map((d) => `<device id="${d.id}"></device>`).join("")}
  </folder>
  ${devices.map(device).join("\n  ")}
  <gui enabled="false" tls="false"><address>127.0.0.1:0</address></gui>
  <options>
    <listenAddress>tcp://127.0.0.1:${self.port}</listenAddress>
    <globalAnnounceEnabled>false</globalAnnounceEnabled>
    <localAnnounceEnabled>false</localAnnounceEnabled>
    <relaysEnabled>false</relaysEnabled>
    <natEnabled>false</natEnabled>
    <stunKeepaliveStartS>0</stunKeepaliveStartS>
    <stunKeepaliveMinS>0</stunKeepaliveMinS>
    <announceLANAddresses>false</announceLANAddresses>
    <urAccepted>-1</urAccepted>
    <crashReportingEnabled>false</crashReportingEnabled>
    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
    <startBrowser>false</startBrowser>
    <setLowPriority>false</setLowPriority>
  </options>
</configuration>
`;
}

/**
 * @typedef {object} SyncthingPair
 * @property {string[]} folders   each daemon's copy of the shared folder
 * @property {() => string} output   what the daemons printed
 * @property {() => Promise<void>} stop
 */

/**
 * Starts the pair, or answers the reason it cannot (no syncthing, no key).
 * @returns {Promise<SyncthingPair | { skip: string }>}
 */
export async function startSyncthingPair() {
  const probe = spawnSync("syncthing", ["--version"], { encoding: "utf8" });
  if (probe.error || probe.status !== 0) return { skip: "syncthing is not installed (scripts/install-deps adds it)" };

  const root = mkdtempSync(join(tmpdir(), "corvella-syncthing-"));
  const devices = [];
  for (const name of ["a", "b"]) {
    const home = join(root, `home-${name}`);
    const made = spawnSync("syncthing", ["generate", `--home=${home}`, "--no-default-folder"], { encoding: "utf8" });
    const id = /Device ID:\s*(\S+)/.exec(`${made.stdout}${made.stderr}`)?.[1];
    if (made.status !== 0 || !id) {
      rmSync(root, { recursive: true, force: true });
      return { skip: `syncthing could not make its keys: ${made.stderr || made.stdout}` };
    }
    const folder = join(root, `folder-${name}`);
    mkdirSync(join(folder, ".stfolder"), { recursive: true });
    devices.push({ name, home, id, folder, port: await freePort() });
  }

  let output = "";
  const printed = new Map(devices.map((d) => [d.name, ""]));
  const children = devices.map((d) => {
    writeFileSync(join(d.home, "config.xml"), config(d, devices, d.folder));
    const child = spawn("syncthing", ["serve", `--home=${d.home}`, "--no-browser", "--no-restart", "--no-upgrade", "--logflags=0"], {
      env: { ...process.env, STNOUPGRADE: "1", STNORESTART: "1", STNODEFAULTFOLDER: "1", HOME: d.home },
      stdio: ["ignore", "pipe", "pipe"],
    });
    const keep = (text) => {
      output += `[${d.name}] ${text}`;
      printed.set(d.name, printed.get(d.name) + text);
    };
    child.stdout.setEncoding("utf8").on("data", keep);
    child.stderr.setEncoding("utf8").on("data", keep);
    return child;
  });

  async function stop() {
    await Promise.all(
      children.map(
        (child) =>
          new Promise((done) => {
            if (child.exitCode !== null || child.signalCode !== null) return done();
            child.once("close", done);
            child.kill("SIGTERM");
            setTimeout(() => child.kill("SIGKILL"), 10_000).unref();
          }),
      ),
    );
    rmSync(root, { recursive: true, force: true });
  }

  // Started once both say the devices are connected; a daemon that dies or stays apart is a skip.
  const running = () => children.every((child) => child.exitCode === null && child.signalCode === null);
  const deadline = Date.now() + 45_000;
  let connected = false;
  while (!connected && running() && Date.now() < deadline) {
    connected = devices.every((d) => printed.get(d.name).includes("Established secure connection"));
    if (!connected) await new Promise((wait) => setTimeout(wait, 200));
  }
  if (!connected) {
    const said = output;
    await stop();
    return { skip: `the two syncthing daemons did not connect on loopback:\n${said.slice(-2000)}` };
  }
  return { folders: devices.map((d) => d.folder), output: () => output, stop };
}
