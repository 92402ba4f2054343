import { Component, type ErrorInfo, type ReactNode } from "react";
import { primaryButton } from "./buttons";
import { page } from "./reload";

interface State {
  error: Error | null;
}

/** Whatever fails while drawing, the window shows what happened and a way back instead of going blank. */
export class ErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error("UI error:", error, info.componentStack);
  }

  override render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div
        role="alert"
        data-testid="error-screen"
        className="flex h-full flex-col items-center justify-center gap-4 bg-[#0b0b0c] p-8 text-center text-white"
      >
        <h1 className="text-xl font-semibold">Something went wrong</h1>
        <p className="max-w-md text-sm text-white/70">
          Corvella hit an error while drawing this screen. Your notes are safe in the database; reloading usually
          fixes it.
        </p>
        <pre className="max-w-xl overflow-auto rounded-lg bg-white/5 px-3 py-2 text-left text-xs text-red-300 whitespace-pre-wrap">
          {error.message}
        </pre>
        <button type="button" className={primaryButton} onClick={() => page.reload()}>
          Reload
        </button>
      </div>
    );
  }
}
