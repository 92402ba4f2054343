import { LoadingScreen } from "./LoadingScreen";
import { useHostEventLog } from "./useHostEventLog";
import { useStartup, type Startup } from "./useStartup";
import "./shell.css";

export function AppRoot() {
  const startup = useStartup();
  const events = useHostEventLog();

  return (
    <>
      {startup.phase === "loading" ? <LoadingScreen /> : <MainArea startup={startup} />}
      {/* Not for the user: lets the host's end-to-end tests watch events arrive. */}
      <ul data-testid="host-events" hidden>
        {events.map((line, i) => (
          <li key={i}>{line}</li>
        ))}
      </ul>
    </>
  );
}

function MainArea({ startup }: { startup: Exclude<Startup, { phase: "loading" }> }) {
  // "app-ready" marks a successful start only, so a test waiting for it fails on an error.
  if (startup.phase === "failed") {
    return (
      <main className="app-main">
        <p className="app-error" data-testid="app-error">
          {startup.message}
        </p>
      </main>
    );
  }
  return (
    <main className="app-main" data-testid="app-ready">
      <p>
        Profiles: <span data-testid="profile-count">{startup.profileCount}</span>
      </p>
    </main>
  );
}
