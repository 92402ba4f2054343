import { lazyScreen } from "../shell";
import { chooserSeen, tourSeenLocally } from "./flags";

// On a first run the guides are part of the first screen, so their code is fetched at once.
const guidesDue = () => !chooserSeen() || !tourSeenLocally();
export const Onboarding = lazyScreen(() => import("./Onboarding").then((m) => m.Onboarding), { loadAtStart: guidesDue, neededWhen: guidesDue });
