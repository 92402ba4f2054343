import { afterEach, describe, expect, it } from "vitest";
import { pathOf, queryOf } from "./router";
import { currentPath, currentQuery, router, subscribeLocation } from "./index";

afterEach(() => window.history.replaceState(null, "", "/"));

describe("router shim", () => {
  it.each([
    { where: { pathname: "/", search: "" }, path: "/dashboard" },
    { where: { pathname: "/index.html", search: "" }, path: "/dashboard" },
    { where: undefined, path: "/dashboard" },
    { where: { pathname: "/dashboard", search: "?note=n1" }, path: "/dashboard" },
    { where: { pathname: "/settings", search: "" }, path: "/settings" },
  ])("reads the location $where.pathname as $path", ({ where, path }) => {
    expect(pathOf(where)).toBe(path);
  });

  it("has an empty query without a location", () => {
    expect([...queryOf(undefined)]).toEqual([]);
  });

  it("push resolves against the current location and tells subscribers", () => {
    const seen: string[] = [];
    const stop = subscribeLocation(() => seen.push(`${currentPath()} ${currentQuery().get("note")}`));
    const depth = window.history.length;

    router.push("/dashboard?note=n1&folder=f1");
    router.push("?note=n2");
    router.replace("/index.html");
    stop();
    router.push("/dashboard?note=n3");

    expect(seen).toEqual(["/dashboard n1", "/dashboard n2", "/dashboard null"]);
    expect(window.history.length).toBe(depth + 3);
    expect(window.history.state).toEqual({});
    expect(currentQuery().get("note")).toBe("n3");
  });
});
