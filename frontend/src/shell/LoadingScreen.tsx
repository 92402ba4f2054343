export function LoadingScreen() {
  return (
    <div className="fixed inset-0 flex items-center justify-center bg-black text-white" data-testid="loading-screen">
      Loading...
    </div>
  );
}
