import "./shell.css";

export function LoadingScreen() {
  return (
    <div className="loading-screen" data-testid="loading-screen">
      Loading...
    </div>
  );
}
