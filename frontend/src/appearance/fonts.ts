export interface FontChoice {
  name: string;
  family: string;
}

export const fontChoices: readonly FontChoice[] = [
  { name: "Default (Arial)", family: "Arial, Helvetica, sans-serif" },
  { name: "Inter", family: "Inter, sans-serif" },
  { name: "Montserrat", family: "Montserrat, sans-serif" },
  { name: "Lora", family: "Lora, serif" },
  { name: "JetBrains Mono", family: "'JetBrains Mono', monospace" },
  {
    name: "System UI",
    family: 'system-ui, -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif',
  },
  { name: "Monospace", family: "monospace" },
  { name: "Serif", family: "serif" },
  { name: "Comic Sans", family: '"Comic Sans MS", "Comic Sans", cursive' },
  { name: "Georgia", family: "Georgia, serif" },
  { name: "Times New Roman", family: "'Times New Roman', serif" },
  { name: "Verdana", family: "Verdana, sans-serif" },
  { name: "Courier New", family: "'Courier New', monospace" },
  { name: "Trebuchet MS", family: "'Trebuchet MS', sans-serif" },
];
