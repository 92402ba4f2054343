// What the page offers the tests, as seen from page.evaluate.
export {};

declare global {
  interface Window {
    corvellaHost?: {
      call(op: string, ...args: unknown[]): Promise<unknown>;
      on(event: string, fn: (payload: unknown) => void): () => void;
    };
    corvellaUi?: {
      confirmAction(message: string): Promise<boolean>;
    };
    /** Window events seen since recordWindowEvents, as [type, detail] pairs. */
    e2eWindowEvents?: Array<[string, unknown]>;
    /** The accent property on the root at the moment the app entered the document. */
    e2ePrimaryAtMount?: string;
    /** Set by a test to tell whether the page was reloaded since. */
    e2eMarker?: string;
  }
}
