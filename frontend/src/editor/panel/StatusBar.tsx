import { Mic, Square } from "lucide-react";
import { voiceLanguages } from "./voiceLanguages";

interface StatusBarProps {
  dirty: boolean;
  recording: boolean;
  voiceLang: string;
  onVoiceLang(code: string): void;
  onToggleVoice(): void;
}

export function StatusBar({ dirty, recording, voiceLang, onVoiceLang, onToggleVoice }: StatusBarProps) {
  return (
    <div className="flex items-center gap-3 border-t border-white/10 px-4 py-2 text-xs text-foreground/60">
      <span data-testid="note-status" role="status">
        {dirty ? "Changes not saved" : "All changes saved"}
      </span>
      <span className="flex-1" />
      {recording && (
        <span className="flex items-center gap-2 rounded-full bg-red-500/15 px-2 py-0.5 text-red-400">
          <span className="h-2 w-2 animate-pulse rounded-full bg-red-500" aria-hidden />
          Recording
          <button type="button" title="Stop recording" aria-label="Stop recording" onClick={onToggleVoice} className="rounded p-0.5 hover:bg-red-500/20">
            <Square size={12} aria-hidden />
          </button>
        </span>
      )}
      <select
        title="Voice input language"
        aria-label="Voice input language"
        value={voiceLang}
        onChange={(event) => onVoiceLang(event.target.value)}
        className="h-7 max-w-36 rounded border border-white/10 bg-black/30 px-1 text-foreground focus:ring-2 focus:ring-primary focus:outline-none"
      >
        {voiceLanguages.map(([code, label]) => (
          <option key={code} value={code}>
            {label}
          </option>
        ))}
      </select>
      <button
        type="button"
        title={recording ? "Stop recording" : "Voice to text"}
        aria-label={recording ? "Stop recording" : "Voice to text"}
        aria-pressed={recording}
        onClick={onToggleVoice}
        className={`flex h-7 w-7 items-center justify-center rounded hover:bg-white/10 focus-visible:ring-2 focus-visible:ring-primary focus-visible:outline-none ${recording ? "text-red-400" : ""}`}
      >
        <Mic size={16} aria-hidden />
      </button>
    </div>
  );
}
