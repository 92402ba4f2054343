// Reloading runs the whole start sequence again (theme, lock, data). One
// function, so everything that reloads does it the same way and tests can see it.
export const page = {
  reload(): void {
    window.location.reload();
  },
};
