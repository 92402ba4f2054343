import { afterEach, describe, expect, it } from "vitest";
import { pathOf, queryOf, targetOf } from "./router";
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

  it.each([
    { from: "app://localhost/", to: "/dashboard?note=n1", lands: "app://localhost/?note=n1" },
    { from: "app://localhost/index.html?folder=f", to: "/dashboard", lands: "app://localhost/index.html" },
    { from: "app://localhost/dashboard?x=1", to: "/dashboard?note=n1", lands: "app://localhost/dashboard?note=n1" },
    { from: "http://127.0.0.1:4000/", to: "?note=n2", lands: "http://127.0.0.1:4000/?note=n2" },
    { from: "app://localhost/", to: "/settings", lands: "app://localhost/settings" },
  ])("a push from $from to $to stays on the page's own path where it can: $lands", ({ from, to, lands }) => {
    expect(targetOf(to, new URL(from)).href).toBe(lands);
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
