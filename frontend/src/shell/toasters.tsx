import { useEffect } from "react";
import { Toaster as HotToaster } from "react-hot-toast";
import { Toaster } from "sonner";
import { showStashedExchangeResult } from "./exchangeProgress";

// Left edge colour per kind; the action button is the accent orange.
const kindClasses = {
  toast: "!bg-[#1c1c1e] !text-white !border !border-white/10 !rounded-lg !shadow-xl",
  success: "!border-l-4 !border-l-[#f97316]",
  error: "!border-l-4 !border-l-[#ef4444]",
  warning: "!border-l-4 !border-l-[#eab308]",
  info: "!border-l-4 !border-l-[#3b82f6]",
  actionButton: "!bg-[#f97316] !text-white",
  description: "!text-white/70",
};

/** The toaster every component uses unless it belongs to the dashboard or the boards. */
export function MainToaster() {
  // After the toaster's own effect, so the toast has somewhere to show.
  useEffect(showStashedExchangeResult, []);
  return (
    <div data-corvella-overlay>
      <Toaster
        position="bottom-right"
        offset={16}
        gap={6}
        duration={3000}
        theme="dark"
        toastOptions={{ classNames: kindClasses }}
      />
    </div>
  );
}

/** The dashboard's and the boards' own toasts, bottom centre; supports loading toasts with an id. */
export function DashboardToaster() {
  return (
    <div data-corvella-overlay>
      <HotToaster
        position="bottom-center"
        // The dashboard's taskbar, while it shows, keeps this much room at the bottom.
        containerStyle={{ bottom: "var(--taskbar-clearance, 16px)" }}
        toastOptions={{
          style: { background: "#1c1c1e", color: "#ffffff", fontSize: "12px" },
          success: { iconTheme: { primary: "#f97316", secondary: "#1c1c1e" } },
          loading: { iconTheme: { primary: "#f97316", secondary: "#1c1c1e" } },
          error: { iconTheme: { primary: "#ef4444", secondary: "#1c1c1e" } },
        }}
      />
    </div>
  );
}
