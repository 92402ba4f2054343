// A labelled password field as the app's dialogs show one.
import { textField } from "./buttons";

interface PasswordFieldProps {
  label: string;
  testId: string;
  value: string;
  onChange(value: string): void;
  autoFocus?: boolean;
  invalid?: boolean;
  /** "new-password" unless the field asks for one already set. */
  autoComplete?: "new-password" | "current-password";
}

export function PasswordField({ label, testId, value, onChange, autoFocus = false, invalid = false, autoComplete = "new-password" }: PasswordFieldProps) {
  return (
    <label className="flex flex-col gap-1.5 text-sm">
      <span className="text-white/80">{label}</span>
      <input
        type="password"
        data-testid={testId}
        className={textField}
        value={value}
        autoFocus={autoFocus}
        autoComplete={autoComplete}
        aria-invalid={invalid}
        onChange={(event) => onChange(event.target.value)}
      />
    </label>
  );
}
