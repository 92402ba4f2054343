import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { CreateProjectForm } from "./CreateProjectForm";

function renderForm() {
  const props = { onCreate: vi.fn(async () => true), onClose: vi.fn() };
  render(<CreateProjectForm {...props} />);
  return props;
}

describe("CreateProjectForm", () => {
  it.each([
    ["an empty name", "{Enter}", 0, 1],
    ["blanks only", "   {Enter}", 0, 1],
    ["a name", "Work{Enter}", 1, 1],
  ])("Enter on %s", async (_, keys, creates, closes) => {
    const props = renderForm();
    await userEvent.type(screen.getByTestId("create-project-name"), keys);
    expect(props.onCreate).toHaveBeenCalledTimes(creates);
    expect(props.onClose).toHaveBeenCalledTimes(closes);
  });

  it("says why a name over 50 characters cannot be created", async () => {
    const props = renderForm();
    await userEvent.type(screen.getByTestId("create-project-name"), `${"x".repeat(51)}{Enter}`);
    expect(screen.getByRole("alert").textContent).toBe("Folder name cannot exceed 50 characters");
    expect(screen.getByRole("button", { name: "Create" })).toHaveProperty("disabled", true);
    expect(props.onCreate).not.toHaveBeenCalled();
    await userEvent.type(screen.getByTestId("create-project-name"), "{Backspace}");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
