import { useEffect } from "react";
import { App } from "../services/host";
import { lockNow } from "./lockNow";
import { dispatchUiEvent } from "./uiEvents";
import { isTextTarget, shellKeyAction } from "./shellKeys";

/** The palette's key does nothing until a palette is mounted to answer it. */
export function useShellKeys(onTogglePalette?: () => void): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      switch (shellKeyAction(event, isTextTarget(event.target))) {
        case "close-reminder-alert":
          void App.CloseReminderAlert().catch(() => {});
          break;
        case "new-note":
          event.preventDefault();
          dispatchUiEvent("corvella:new-note");
          break;
        case "lock-now":
          event.preventDefault();
          void lockNow();
          break;
        case "toggle-palette":
          if (!onTogglePalette) break;
          event.preventDefault();
          onTogglePalette();
          break;
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onTogglePalette]);
}
