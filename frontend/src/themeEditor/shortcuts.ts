export const shortcutRows: readonly (readonly [keys: string, description: string])[] = [
  ["Ctrl + Shift + K", "Command palette: search notes/tasks, all commands, Web Clipper token"],
  ["Ctrl + N", "New note (inside the app)"],
  ["Ctrl + Alt + N", "Quick capture from anywhere in Windows (global)"],
  ["Ctrl + K", "Focus the notes search; the command palette while a note is open"],
  ["Enter / Shift + Enter", "Block editor: new block / line break"],
  ["/", "Block editor: insert block (on an empty block)"],
  ["Esc", "Close alarm or exit fullscreen"],
];
