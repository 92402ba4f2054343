// What the web view writes of its own and no user chose: the computed style it
// copies into spans when lines merge (the app's CSS variables, its -webkit-
// properties), and the placeholder space of an empty table cell left in front
// of the text typed into it.

const NOISY_STYLE = /\sstyle="([^"]*(?:-webkit-|var\()[^"]*)"/gi;
const NOISE = /^\s*(?:-webkit-[\w-]+\s*:|[\w-]+\s*:.*\bvar\()/i;
const SPAN_TAG = /<span\b([^>]*)>|<\/span>/gi;
const CELL_PLACEHOLDER = /(<t[dh]\b[^>]*>)&nbsp;(?=[^<\s&]|<(?!\/t[dh]>))/gi;

function withoutNoisyStyles(html: string): string {
  return html.replace(NOISY_STYLE, (_, style: string) => {
    const kept = style.split(";").filter((declaration) => declaration.trim() && !NOISE.test(declaration));
    return kept.length ? ` style="${kept.map((d) => d.trim()).join("; ")};"` : "";
  });
}

/** Spans left without attributes carry nothing: their content stays, their tags go. */
function withoutBareSpans(html: string): string {
  const bare: boolean[] = [];
  return html.replace(SPAN_TAG, (tag, attrs: string | undefined) => {
    if (attrs === undefined) return bare.pop() ? "" : tag;
    bare.push(attrs.trim() === "");
    return attrs.trim() === "" ? "" : tag;
  });
}

export function withoutWebViewNoise(html: string): string {
  let out = html;
  if (/-webkit-|var\(/i.test(out)) out = withoutBareSpans(withoutNoisyStyles(out));
  return out.includes("&nbsp;") ? out.replace(CELL_PLACEHOLDER, "$1") : out;
}
