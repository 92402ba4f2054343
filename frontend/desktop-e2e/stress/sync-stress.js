// Two real windows, each with its own data folder and session bus, syncing
// through one shared folder while both write a note every second. It passes
// when neither program went away and, once the writing stops, every note is
// on both. Run by hand through scripts/stress-sync; it is too long for the suite.
//
// After every 45 s of writing both windows stay quiet for 15 s, as a user who
// stops typing: WebKit lets its script context go after ten idle seconds, and
// the answers given just after that are the ones that once corrupted it.
//
//   STRESS_SECONDS  how long the run writes, quiet spells included (default 600)
//   STRESS_QUIET    seconds of each quiet spell, 0 for none (default 15)
//   CORVELLA_BINARY the program under test
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { openReadyApp } from "../lib/corvella_page.js";
import { eventually } from "../lib/eventually.js";
import { freshEnvironment } from "../lib/session.js";

const binary = process.env.CORVELLA_BINARY;
const seconds = Number(process.env.STRESS_SECONDS ?? 600);
const quiet = Number(process.env.STRESS_QUIET ?? 15);
const writing = 45;
const startPatience = 60000;
// Every note must be on both machines within this long after the last write.
const settlePatience = 180000;

const shared = freshEnvironment();
const folder = join(shared.root, "shared");
mkdirSync(folder, { recursive: true });

function log(line) {
  console.log(`${new Date().toISOString()} ${line}`);
}

async function openMachine(name) {
  const { env } = freshEnvironment();
  const { session, page } = await openReadyApp(binary, env, startPatience, { ownBus: true });
  const machine = { name, session, page, written: [] };
  const started = await page.call("StartSync", folder, name);
  assert.ok(started.ok, `${name}: StartSync failed: ${started.message}`);
  return machine;
}

// A failed WebDriver call is what a user sees as the window vanishing.
async function call(machine, op, ...args) {
  let answer;
  try {
    answer = await machine.page.call(op, ...args);
  } catch (error) {
    throw new Error(`${machine.name}: the program went away during ${op}: ${error.message}`);
  }
  assert.ok(answer.ok, `${machine.name}: ${op} failed: ${answer.message}`);
  return answer.result;
}

async function writeNote(machine, index) {
  const id = `stress-${machine.name}-${index}`;
  const row = { id, title: `${machine.name} note ${index}`, content: `<p>written at ${new Date().toISOString()}</p>` };
  await call(machine, "DBInsert", "notes", JSON.stringify([row]));
  machine.written.push(id);
}

async function noteIds(machine) {
  const rows = JSON.parse(await call(machine, "DBSelect", "notes", JSON.stringify({ filters: [] })));
  return new Set(rows.map((row) => row.id));
}

async function missingOn(machine, expected) {
  const present = await noteIds(machine);
  return expected.filter((id) => !present.has(id));
}

async function main() {
  assert.ok(binary, "CORVELLA_BINARY must name the built program");
  const machines = [];
  try {
    machines.push(await openMachine("alpha"));
    machines.push(await openMachine("beta"));
    log(`both windows syncing through ${folder}; writing for ${seconds} s`);

    const end = Date.now() + seconds * 1000;
    for (let index = 1; Date.now() < end; index++) {
      const tick = Date.now();
      await Promise.all(machines.map((machine) => writeNote(machine, index)));
      let pause = 1000;
      if (quiet > 0 && index % writing === 0) {
        const [alpha, beta] = await Promise.all(machines.map(noteIds));
        log(`${index} notes each so far; alpha holds ${alpha.size} notes, beta ${beta.size}; quiet for ${quiet} s`);
        pause = quiet * 1000;
      }
      await new Promise((resolve) => setTimeout(resolve, Math.max(0, pause - (Date.now() - tick))));
    }

    const everyNote = machines.flatMap((machine) => machine.written);
    log(`writing stopped after ${everyNote.length} notes; waiting for both to hold every one`);
    let missing = [];
    await eventually(
      async () => {
        missing = (await Promise.all(machines.map((machine) => missingOn(machine, everyNote)))).flat();
        return missing.length === 0;
      },
      "notes missing after the writing stopped",
      settlePatience,
    ).catch((error) => {
      throw new Error(`${error.message}: ${missing.length} missing, first ${missing.slice(0, 5).join(", ")}`);
    });
    log(`passed: no program went away, all ${everyNote.length} notes are on both machines`);
  } finally {
    await Promise.all(machines.map((machine) => machine.session.stop()));
  }
}

main().catch((error) => {
  log(`FAILED: ${error.message}`);
  process.exitCode = 1;
});
