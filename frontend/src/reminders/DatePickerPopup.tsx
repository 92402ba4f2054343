import type { CSSProperties } from "react";
import { DayPicker, type ChevronProps } from "react-day-picker";
import "react-day-picker/style.css";

const look = {
  "--rdp-accent-color": "#f97316",
  "--rdp-accent-background-color": "rgba(249, 115, 22, 0.2)",
  "--rdp-today-color": "#f97316",
  "--rdp-day-height": "36px",
  "--rdp-day-width": "36px",
  "--rdp-day_button-height": "34px",
  "--rdp-day_button-width": "34px",
  "--rdp-outside-opacity": "0.35",
  "--rdp-disabled-opacity": "0.3",
} as CSSProperties;

function Arrow({ orientation }: ChevronProps) {
  return <span className="text-lg leading-none text-white/80">{orientation === "left" ? "‹" : "›"}</span>;
}

interface DatePickerPopupProps {
  selected: Date | undefined;
  onSelect: (day: Date | undefined) => void;
}

/** The month grid: past days refused, today orange, the chosen day tinted; the chosen day again clears it. */
export function DatePickerPopup({ selected, onSelect }: DatePickerPopupProps) {
  const today = new Date();
  today.setHours(0, 0, 0, 0);
  return (
    <div
      data-reminder-date-picker
      data-testid="reminder-date-picker"
      className="absolute left-0 top-full z-10 mt-2 rounded-xl border border-white/10 bg-[#1c1c1e] p-3 text-sm text-white shadow-2xl"
    >
      <DayPicker
        mode="single"
        selected={selected}
        onSelect={onSelect}
        defaultMonth={selected ?? today}
        disabled={{ before: today }}
        showOutsideDays
        style={look}
        components={{ Chevron: Arrow }}
        modifiersClassNames={{ selected: "rdp-selected rounded-full bg-orange-500/20", today: "rdp-today font-bold" }}
      />
    </div>
  );
}
