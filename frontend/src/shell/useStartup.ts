import { useEffect, useState } from "react";
import { App } from "../services/host";

export type Startup =
  | { phase: "loading" }
  | { phase: "ready"; profileCount: number }
  | { phase: "failed"; message: string };

// The first round trip to the host: proves the bridge and the database answer.
async function countProfiles(): Promise<number> {
  const rows: unknown = JSON.parse(await App.DBSelect("profiles", ""));
  if (!Array.isArray(rows)) throw new Error("select profiles: rows are not a list");
  return rows.length;
}

export function useStartup(): Startup {
  const [state, setState] = useState<Startup>({ phase: "loading" });

  useEffect(() => {
    let current = true;
    countProfiles().then(
      (profileCount) => current && setState({ phase: "ready", profileCount }),
      (error: unknown) =>
        current && setState({ phase: "failed", message: error instanceof Error ? error.message : String(error) }),
    );
    return () => {
      current = false;
    };
  }, []);

  return state;
}
