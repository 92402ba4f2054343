import { describe, expect, it } from "vitest";
import { noteLinkAddress } from "./noteLink";

const id = "3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b";

describe("noteLinkAddress", () => {
  it.each([
    [{ protocol: "app:", origin: "app://localhost", pathname: "/" }, `corvella://note?id=${id}`],
    [{ protocol: "http:", origin: "http://127.0.0.1:5173", pathname: "/dashboard" }, `http://127.0.0.1:5173/dashboard?note=${id}`],
  ])("%j", (place, address) => {
    expect(noteLinkAddress(place, id)).toBe(address);
  });
});
