import { useEffect, useRef, useState, type RefObject } from "react";
import { toast } from "sonner";
import { readText, writeText } from "../../services/storage";
import type { EditorHandle } from "../types";
import { recognitionConstructor, transcriptToType, type Recognition } from "./speech";
import { VOICE_LANG_KEY, defaultVoiceLang, voiceLabel } from "./voiceLanguages";

export const noSpeechMessage = "Speech recognition is not supported in this browser";

/** Types the words as if typed at the caret, so the editor sees an ordinary input. */
function typeIntoEditor(editor: EditorHandle | null, text: string): void {
  const area = editor?.getEditorEl();
  if (!editor || !area) {
    // The block editor has no handle: type into the block that has the caret.
    if (document.activeElement instanceof HTMLElement && document.activeElement.isContentEditable) {
      document.execCommand("insertText", false, text);
    }
    return;
  }
  const selection = window.getSelection();
  const inside = selection?.anchorNode ? area.contains(selection.anchorNode) : false;
  if (inside) area.focus();
  else editor.focusEnd();
  document.execCommand("insertText", false, text);
}

export function useVoiceInput(editor: RefObject<EditorHandle | null>) {
  const [lang, setLangState] = useState(() => defaultVoiceLang(readText(VOICE_LANG_KEY), navigator.language));
  const [recording, setRecording] = useState(false);
  const recognition = useRef<Recognition | null>(null);

  useEffect(() => () => recognition.current?.stop(), []);

  const stop = () => {
    recognition.current?.stop();
    recognition.current = null;
    setRecording(false);
  };

  const start = () => {
    const Speech = recognitionConstructor(window);
    if (!Speech) {
      toast.error(noSpeechMessage);
      return;
    }
    const r = new Speech();
    r.continuous = true;
    r.interimResults = false;
    r.lang = lang;
    r.onresult = (event) => {
      const text = transcriptToType(event);
      if (text) typeIntoEditor(editor.current, text);
    };
    // Errors end the recording without a word; the end clears the state.
    r.onerror = () => r.stop();
    r.onend = () => {
      if (recognition.current === r) recognition.current = null;
      setRecording(false);
    };
    try {
      r.start();
    } catch {
      return;
    }
    recognition.current = r;
    setRecording(true);
  };

  const setLang = (code: string) => {
    setLangState(code);
    writeText(VOICE_LANG_KEY, code);
    toast(`Voice input: ${voiceLabel(code)}`);
  };

  return { lang, setLang, recording, toggle: () => (recording ? stop() : start()), stop };
}
