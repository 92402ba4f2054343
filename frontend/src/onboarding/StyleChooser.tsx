import { X } from "lucide-react";
import { useRef, useState } from "react";
import { Layer, useFocusTrap } from "../shell";
import { chooserSeen, markChooserSeen } from "./flags";
import type { PresetTheme } from "./presets";
import { TextureStep } from "./TextureStep";
import { ThemeStep } from "./ThemeStep";

/** The first-run style chooser: a ready-made theme, then the note texture. Shown until ended once. */
export function StyleChooser({ onEnded }: { onEnded?: () => void }) {
  const [open, setOpen] = useState(() => !chooserSeen());
  const [step, setStep] = useState<1 | 2>(1);
  const [preset, setPreset] = useState<PresetTheme | null>(null);
  const panel = useRef<HTMLDivElement>(null);
  useFocusTrap(panel);
  if (!open) return null;
  const end = () => {
    markChooserSeen();
    setOpen(false);
    onEnded?.();
  };
  return (
    <Layer level="dialog" onEscape={end}>
      <div className="fixed inset-0 flex items-center justify-center bg-black/60 p-4 backdrop-blur-md">
        <div
          ref={panel}
          role="dialog"
          aria-modal="true"
          aria-label="Choose your style"
          tabIndex={-1}
          data-testid="style-chooser"
          className="relative max-h-full w-full max-w-[760px] overflow-y-auto rounded-2xl border border-white/10 bg-sidebar p-6 text-foreground shadow-2xl outline-none"
        >
          <button type="button" aria-label="Close" data-testid="chooser-close" onClick={end} className="absolute top-3 right-3 rounded-md p-1 text-foreground/60 hover:bg-white/10 hover:text-foreground">
            <X size={18} aria-hidden />
          </button>
          <div className="mb-4 flex justify-center gap-2">
            <span className="sr-only">Step {step} of 2</span>
            {[1, 2].map((dot) => (
              <span key={dot} aria-hidden className={`h-2 w-2 rounded-full ${dot <= step ? "bg-[#FF9500]" : "bg-white/20"}`} />
            ))}
          </div>
          {step === 1 ? (
            <ThemeStep chosen={preset} onChosen={(p) => (setPreset(p), setStep(2))} onSkip={() => setStep(2)} onManual={end} />
          ) : (
            <TextureStep preset={preset} onBack={() => setStep(1)} onEnd={end} />
          )}
        </div>
      </div>
    </Layer>
  );
}
