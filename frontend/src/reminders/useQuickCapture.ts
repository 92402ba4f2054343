import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { App } from "../services/host";
import { dispatchUiEvent, useUiEvent } from "../shell";
import { captureText } from "./captureRules";
import { fireAndForget } from "./hostCalls";

export type CaptureMode = "compact" | "overlay";

/** The capture form's state and its three ways out: save, cancel and "Open Corvella →". */
export function useQuickCapture() {
  const [mode, setMode] = useState<CaptureMode | null>(null);
  const [text, setText] = useState("");
  const field = useRef<HTMLTextAreaElement>(null);
  const busy = useRef(false);

  useUiEvent("corvella:quick-capture", ({ hide }) => setMode(hide ? "compact" : "overlay"));

  useEffect(() => {
    if (!mode) return;
    // The window may still be resizing to the compact box; focus once it settled.
    const timer = window.setTimeout(() => field.current?.focus(), 50);
    return () => window.clearTimeout(timer);
  }, [mode]);

  const close = () => {
    setText("");
    setMode(null);
  };

  /** Stores the note; false (after the failure toast) when the host refused it. */
  const store = async (note: string) => {
    try {
      await App.CreateQuickNote(note);
      dispatchUiEvent("corvella:notes-refresh");
      return true;
    } catch {
      toast.error("Failed to save note");
      return false;
    }
  };

  const cancel = () => {
    close();
    if (mode === "compact") fireAndForget(() => App.HideWindow());
  };

  const save = async () => {
    const note = captureText(text);
    // An empty save is a cancel, so the compact box never stays behind with no form.
    if (note === null) return cancel();
    if (busy.current) return;
    busy.current = true;
    const stored = await store(note);
    busy.current = false;
    if (!stored) return;
    close();
    if (mode === "compact") fireAndForget(() => App.HideWindow());
    else toast.success("Note saved");
  };

  const openFull = async () => {
    const note = captureText(text);
    if (note !== null) await store(note);
    close();
    fireAndForget(() => App.RestoreFullWindow());
  };

  return { mode, text, setText, field, save, cancel, openFull };
}
