export const popupPanel = "rounded-xl border border-white/10 bg-sidebar p-3 text-sm text-foreground shadow-2xl shadow-black/50";
