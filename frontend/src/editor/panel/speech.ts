// The little of the Web Speech API the panel uses. It is absent from the DOM
// typings and from some web views (WebKitGTK has none), so it is found by
// feature detection.

export interface SpeechResultList {
  readonly length: number;
  [index: number]: { readonly isFinal: boolean; readonly 0: { readonly transcript: string } } | undefined;
}

export interface SpeechResultEvent {
  readonly resultIndex: number;
  readonly results: SpeechResultList;
}

export interface Recognition {
  continuous: boolean;
  interimResults: boolean;
  lang: string;
  onresult: ((event: SpeechResultEvent) => void) | null;
  onerror: (() => void) | null;
  onend: (() => void) | null;
  start(): void;
  stop(): void;
}

type RecognitionConstructor = new () => Recognition;

export function recognitionConstructor(win: object): RecognitionConstructor | null {
  const found = (win as Record<string, unknown>).SpeechRecognition ?? (win as Record<string, unknown>).webkitSpeechRecognition;
  return typeof found === "function" ? (found as RecognitionConstructor) : null;
}

/** The text to type for one result event: the new results joined, trimmed, and a space after; null when empty. */
export function transcriptToType(event: SpeechResultEvent): string | null {
  let text = "";
  for (let i = event.resultIndex; i < event.results.length; i++) text += event.results[i]?.[0].transcript ?? "";
  const trimmed = text.trim();
  return trimmed ? `${trimmed} ` : null;
}
