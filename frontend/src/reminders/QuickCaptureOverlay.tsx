import { Layer } from "../shell";
import { CaptureTextArea, captureHint } from "./CaptureTextArea";
import { useQuickCapture } from "./useQuickCapture";

/** The capture form: the whole compact window, or a panel over the running app. */
export function QuickCaptureOverlay() {
  const { field, mode, text, setText, save, cancel, openFull } = useQuickCapture();
  if (!mode) return null;
  const area = { fieldRef: field, text, onText: setText, onSave: () => void save() };
  return (
    <Layer level="dialog" onEscape={cancel}>
      {mode === "compact" ? (
        <div className="fixed inset-0 flex flex-col bg-[#111214]" data-testid="quick-capture" data-mode="compact">
          <CaptureTextArea {...area} className="flex-1 p-4" />
          <footer className="flex items-center justify-between border-t border-white/10 px-4 py-2">
            {captureHint}
            <button
              type="button"
              className="rounded-md px-2 py-1 text-sm font-medium text-orange-400 hover:bg-white/10 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-orange-400"
              data-testid="quick-capture-open"
              onClick={() => void openFull()}
            >
              Open Corvella →
            </button>
          </footer>
        </div>
      ) : (
        <div className="fixed inset-0 bg-black/60" data-testid="quick-capture-backdrop" onMouseDown={(e) => e.target === e.currentTarget && cancel()}>
          <div
            role="dialog"
            aria-label="Quick capture"
            className="absolute left-1/2 top-[15vh] w-[560px] max-w-[92vw] -translate-x-1/2 rounded-xl border border-white/10 bg-[#1c1c1e] shadow-2xl"
            data-testid="quick-capture"
            data-mode="overlay"
          >
            <CaptureTextArea {...area} rows={4} className="w-full p-4" />
            <footer className="flex items-center justify-between border-t border-white/10 px-4 py-2">
              {captureHint}
              <span className="text-xs font-semibold text-orange-400">Corvella</span>
            </footer>
          </div>
        </div>
      )}
    </Layer>
  );
}
