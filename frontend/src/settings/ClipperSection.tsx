import { Scissors } from "lucide-react";
import { copyClipperToken } from "../services/clipper";
import { SettingsGroup, SettingsRow } from "./SettingsRow";
import { clipperStatusText, useClipperStatus } from "./useClipperStatus";

/** The Settings "Web clipper" section: whether the clipper answers, and its pairing token. */
export function ClipperSection() {
  const status = useClipperStatus();
  const down = status !== null && !status.listening;
  return (
    <SettingsGroup title="Web clipper">
      <SettingsRow
        Icon={Scissors}
        title={down ? "Web clipper is not running" : "Web clipper"}
        subtitle={clipperStatusText(status)}
        mark={<span className="rounded-md bg-white/10 px-2.5 py-1 text-xs font-medium">Copy token</span>}
        onClick={() => void copyClipperToken().catch(() => {})}
        testId="settings-clipper"
      />
    </SettingsGroup>
  );
}
