// The script corvella-serve puts first in every page's head, so the object
// exists before the page's own scripts run.
import { createHost } from "./host";
import { httpTransport } from "./httpTransport";

window.corvellaHost = Object.freeze(createHost(httpTransport));
