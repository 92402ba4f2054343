import { describe, expect, it } from "vitest";
import { createMoveQueue } from "./moveQueue";

describe("one board's moves run one after another", () => {
  it("a second move starts only when the first has finished, also after a failure", async () => {
    const queue = createMoveQueue();
    const log: string[] = [];
    let release!: () => void;
    const first = queue.run(async () => {
      log.push("first start");
      await new Promise<void>((resolve) => (release = resolve));
      log.push("first end");
      throw new Error("write failed");
    });
    const second = queue.run(async () => {
      log.push("second");
      return 2;
    });
    await Promise.resolve();
    expect(log).toEqual(["first start"]);
    release();
    await expect(first).rejects.toThrow("write failed");
    await expect(second).resolves.toBe(2);
    expect(log).toEqual(["first start", "first end", "second"]);
  });
});
