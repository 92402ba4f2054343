import { useState } from "react";
import { toast } from "sonner";
import type { ReminderRow } from "../data";
import { toDateText } from "./dates";
import { addReminder } from "./reminderStore";
import { hasErrors, presetMoment, validateReminder, type FieldErrors } from "./reminderRules";

export interface NewReminderForm {
  message: string;
  day: Date | undefined;
  time: string;
  repeat: ReminderRow["repeat"];
  errors: FieldErrors;
  /** Whether the date picker popup is open. */
  picking: boolean;
  setPicking: (picking: boolean) => void;
  setMessage: (message: string) => void;
  chooseDay: (day: Date | undefined) => void;
  setTime: (time: string) => void;
  setRepeat: (repeat: ReminderRow["repeat"]) => void;
  submit: () => Promise<void>;
  /** What closing the panel clears; the repeat choice stays until the next add. */
  clear: () => void;
}

export function useNewReminder(onAdded: () => void): NewReminderForm {
  const [message, setMessageText] = useState("");
  const [day, setDay] = useState<Date | undefined>();
  const [time, setTime] = useState("");
  const [repeat, setRepeat] = useState<ReminderRow["repeat"]>("none");
  const [errors, setErrors] = useState<FieldErrors>({});
  const [picking, setPicking] = useState(false);

  const setMessage = (next: string) => {
    // The first text with no day chosen yet presets a quarter of an hour from now.
    if (next && !message && !day) {
      const preset = presetMoment(new Date());
      setDay(preset.day);
      setTime(preset.time);
    }
    setMessageText(next);
  };

  const clear = () => {
    setMessageText("");
    setDay(undefined);
    setTime("");
    setErrors({});
    setPicking(false);
  };

  const submit = async () => {
    const missing: FieldErrors = {};
    if (!message.trim()) missing.text = "Reminder text cannot be empty";
    if (!day) missing.date = "Date is required";
    if (!time) missing.time = "Time is required";
    setErrors(missing);
    if (hasErrors(missing) || !day) return;
    const row = { text: message.trim(), date: toDateText(day), time, repeat };
    const invalid = validateReminder(row, true);
    if (hasErrors(invalid)) {
      setErrors(invalid);
      toast.error("Please check the form for errors.");
      return;
    }
    if (!(await addReminder(row))) {
      toast.error("Failed to add reminder. Please try again.");
      return;
    }
    onAdded();
    clear();
    setRepeat("none");
    toast.success("Reminder added successfully!");
  };

  const chooseDay = (next: Date | undefined) => {
    setDay(next);
    setPicking(false);
    setErrors(({ date: _date, ...rest }) => rest);
  };

  return { message, day, time, repeat, errors, picking, setPicking, setMessage, chooseDay, setTime, setRepeat, submit, clear };
}
