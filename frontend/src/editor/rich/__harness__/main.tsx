import { createRoot } from "react-dom/client";
import "../../../main.css";
import { Editor } from "../Editor";
declare global { interface Window { stored: string[]; editorHandle: unknown } }
window.stored = [];
createRoot(document.getElementById("root")!).render(
  <div style={{ height: 600, overflow: "auto" }}>
    <Editor ref={(h) => { window.editorHandle = h; }} initialContent={new URLSearchParams(location.search).get("c") ?? ""} onChange={(c) => window.stored.push(c)} notes={[]} />
  </div>,
);
