import { useState } from "react";
import { Modal, primaryButton, secondaryButton, textField, useUiEvent } from "../shell";
import { answerPrompt, pendingPromptOptions, type PromptOptions } from "./promptPassword";

type Question = PromptOptions & { message: string };

/** Shows each question `promptPassword` asks: Enter answers, Escape and Cancel cancel. */
export function PasswordPrompt() {
  const [question, setQuestion] = useState<Question | null>(null);
  useUiEvent("corvella:prompt-password", (message) => setQuestion({ message, ...pendingPromptOptions() }));
  if (!question) return null;
  const answer = (value: string | null) => {
    setQuestion(null);
    answerPrompt(value);
  };
  return <PromptForm key={question.message} question={question} onAnswer={answer} />;
}

function PromptForm({ question, onAnswer }: { question: Question; onAnswer(value: string | null): void }) {
  const [value, setValue] = useState("");
  const title = question.title ?? "Password";
  return (
    <Modal label={title} description={question.message} testId="password-prompt" onClose={() => onAnswer(null)} className="w-[380px]">
      <form
        onSubmit={(event) => {
          event.preventDefault();
          onAnswer(value);
        }}
      >
        <h2 className="mb-2 text-base font-semibold">{title}</h2>
        <label htmlFor="password-prompt-input" data-testid="password-prompt-message" className="mb-3 block text-sm leading-relaxed">
          {question.message}
        </label>
        <input
          id="password-prompt-input"
          data-testid="password-prompt-input"
          type="password"
          autoFocus
          autoComplete="off"
          className={textField}
          value={value}
          onChange={(event) => setValue(event.target.value)}
        />
        <div className="mt-5 flex justify-end gap-2">
          <button type="button" data-testid="password-prompt-cancel" className={secondaryButton} onClick={() => onAnswer(null)}>
            Cancel
          </button>
          <button type="submit" data-testid="password-prompt-ok" className={primaryButton}>
            {question.confirmLabel ?? "OK"}
          </button>
        </div>
      </form>
    </Modal>
  );
}
