// Fails when src has an import cycle: between folders (each feature, src/data,
// src/services), counted over the program's own files, or between any two
// files, tests included. The imports listed in allowedImports are the only
// ones a cycle may pass through; one that is no longer there fails too, so
// the list never outlives its reason.
import madge from "madge";

const allowedImports = [
  // The block editor renders nested blocks with itself: a list's rows hold bodies that hold lists.
  ["editor/blocks/BlockBody.tsx", "editor/blocks/BlockList.tsx"],
];

const notProgram = (file) => /\.(test|fixtures)\.tsx?$/.test(file) || file.startsWith("testing/") || !file.includes("/");
const folderOf = (file) => file.split("/")[0];

/** The groups of nodes that reach each other, in a graph given as node -> nodes it imports. */
function stronglyConnected(graph) {
  const index = new Map();
  const low = new Map();
  const stack = [];
  const onStack = new Set();
  const groups = [];
  const visit = (node) => {
    index.set(node, index.size);
    low.set(node, index.get(node));
    stack.push(node);
    onStack.add(node);
    for (const next of graph.get(node) ?? []) {
      if (!index.has(next)) {
        visit(next);
        low.set(node, Math.min(low.get(node), low.get(next)));
      } else if (onStack.has(next)) {
        low.set(node, Math.min(low.get(node), index.get(next)));
      }
    }
    if (low.get(node) !== index.get(node)) return;
    const group = [];
    let member;
    do {
      member = stack.pop();
      onStack.delete(member);
      group.push(member);
    } while (member !== node);
    if (group.length > 1 || graph.get(node)?.has(node)) groups.push(group);
  };
  for (const node of graph.keys()) if (!index.has(node)) visit(node);
  return groups;
}

/** One shortest way round a group: from its first node back to it. */
function cycleIn(graph, group) {
  const members = new Set(group);
  const start = [...members].sort()[0];
  const cameFrom = new Map();
  const queue = [start];
  while (queue.length > 0) {
    const node = queue.shift();
    for (const next of graph.get(node) ?? []) {
      if (!members.has(next)) continue;
      if (next === start) {
        const path = [node];
        while (path[0] !== start) path.unshift(cameFrom.get(path[0]));
        return [...path, start].join(" > ");
      }
      if (!cameFrom.has(next)) {
        cameFrom.set(next, node);
        queue.push(next);
      }
    }
  }
  return group.join(" > ");
}

const found = await madge("src", { fileExtensions: ["ts", "tsx"], tsConfig: "tsconfig.app.json" });
const files = new Map(Object.entries(found.obj()).map(([file, imports]) => [file, new Set(imports)]));
const problems = [];

for (const [from, to] of allowedImports) {
  if (files.get(from)?.delete(to)) console.log(`allowed: ${from} > ${to}`);
  else problems.push(`${from} no longer imports ${to}: drop it from allowedImports in checks/cycles.js`);
}

const described = (graph, group) => `${[...group].sort().join(", ")} import each other, e.g. ${cycleIn(graph, group)}`;
for (const group of stronglyConnected(files)) problems.push(`file cycle: ${described(files, group)}`);

const folders = new Map();
for (const [file, imports] of files) {
  if (notProgram(file)) continue;
  const from = folderOf(file);
  if (!folders.has(from)) folders.set(from, new Set());
  for (const imported of imports) {
    if (!notProgram(imported) && folderOf(imported) !== from) folders.get(from).add(folderOf(imported));
  }
}
for (const group of stronglyConnected(folders)) problems.push(`folder cycle: ${described(folders, group)}`);

for (const problem of problems) console.error(problem);
console.log(`${files.size} files in ${folders.size} folders: ${problems.length === 0 ? "no import cycle" : `${problems.length} problems`}`);
process.exitCode = problems.length === 0 ? 0 : 1;
