import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { mayDelete } from "./deletionGuard";
import { hashVectors } from "./hashVectors";
import { PasswordPrompt } from "./PasswordPrompt";
import { promptPassword } from "./promptPassword";

async function ask(message: string) {
  let answer: Promise<string | null> = Promise.resolve(null);
  act(() => {
    answer = promptPassword(message);
  });
  await screen.findByTestId("password-prompt");
  return answer;
}

const type = (text: string) => fireEvent.change(screen.getByTestId("password-prompt-input"), { target: { value: text } });

describe("the password prompt", () => {
  it.each<[string, () => void, string | null]>([
    ["Enter", () => fireEvent.submit(screen.getByTestId("password-prompt-input")), "s3cret"],
    ["OK", () => fireEvent.click(screen.getByTestId("password-prompt-ok")), "s3cret"],
    ["Cancel", () => fireEvent.click(screen.getByTestId("password-prompt-cancel")), null],
    ["Escape", () => fireEvent.keyDown(document.body, { key: "Escape" }), null],
  ])("%s answers %j and closes", async (_how, finish, expected) => {
    render(<PasswordPrompt />);
    const answer = ask("Password?");
    expect(document.activeElement).toBe(screen.getByTestId("password-prompt-input"));
    type("s3cret");
    finish();
    await expect(answer).resolves.toBe(expected);
    expect(screen.queryByTestId("password-prompt")).toBeNull();
  });

  it("a second question cancels the first and starts with an empty field", async () => {
    render(<PasswordPrompt />);
    const first = ask("First?");
    type("typed for the first");
    const second = ask("Second?");
    await expect(first).resolves.toBeNull();
    expect(screen.getByTestId("password-prompt-message").textContent).toBe("Second?");
    expect((screen.getByTestId("password-prompt-input") as HTMLInputElement).value).toBe("");
    fireEvent.click(screen.getByTestId("password-prompt-cancel"));
    await expect(second).resolves.toBeNull();
  });
});

describe("mayDelete", () => {
  const stored = hashVectors[0]!;

  it("lets an unprotected note go without asking", async () => {
    render(<PasswordPrompt />);
    await expect(mayDelete({ is_protected: false, password: null }, "Plain")).resolves.toBe(true);
    expect(screen.queryByTestId("password-prompt")).toBeNull();
  });

  it.each([
    ["the right password to a hashed value", stored.stored, stored.password, true],
    ["a wrong password to a hashed value", stored.stored, "nope", false],
    ["the plain value an earlier version stored", "legacy", "legacy", true],
  ])("asks with the note's title and takes %s: %s", async (_case, password, answer, expected) => {
    render(<PasswordPrompt />);
    let result: Promise<boolean> = Promise.resolve(false);
    act(() => {
      result = mayDelete({ is_protected: true, password }, "Vault");
    });
    await screen.findByTestId("password-prompt");
    expect(screen.getByTestId("password-prompt-message").textContent).toBe('"Vault" is protected. Enter password to delete:');
    type(answer);
    fireEvent.submit(screen.getByTestId("password-prompt-input"));
    await expect(result).resolves.toBe(expected);
  });
});
