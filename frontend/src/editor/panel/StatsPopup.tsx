import { EscapeLayer } from "./EscapeLayer";
import { noteStatistics } from "./noteStatistics";

export function StatsPopup({ content, onClose }: { content: string; onClose(): void }) {
  const stats = noteStatistics(content);
  const rows: [string, number][] = [
    ["Words", stats.words],
    ["Sentences", stats.sentences],
    ["Characters", stats.characters],
  ];
  return (
    <div
      role="status"
      data-testid="note-stats"
      className="absolute top-0 right-full z-10 mr-2 w-44 rounded-lg border border-white/10 bg-sidebar p-3 text-sm shadow-xl"
    >
      <EscapeLayer onEscape={onClose} />
      <h3 className="mb-2 font-semibold">Stats</h3>
      <dl className="grid grid-cols-[1fr_auto] gap-x-3 gap-y-1">
        {rows.map(([label, value]) => (
          <div key={label} className="contents">
            <dt className="text-foreground/60">{label}</dt>
            <dd className="text-right tabular-nums">{value}</dd>
          </div>
        ))}
      </dl>
    </div>
  );
}
