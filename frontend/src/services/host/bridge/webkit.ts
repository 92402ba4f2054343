// The script the desktop window injects at document start into every top
// frame. Only the app's own page gets answers; any other page finds the
// handlers mute, and the object is defined once, before the page's own scripts.
import { createHost } from "./host";
import { webkitTransport, type WebKitHandlers } from "./webkitTransport";

const handlers = (window as { webkit?: { messageHandlers?: WebKitHandlers } }).webkit?.messageHandlers;
const channel = handlers?.corvella;
const mailbox = handlers?.corvellaEvents;

if (channel && mailbox && !window.corvellaHost) {
  // Neither writable nor configurable: page script cannot swap the host out.
  Object.defineProperty(window, "corvellaHost", {
    value: Object.freeze(createHost(webkitTransport(channel, mailbox))),
    enumerable: true,
  });
}
