export type HashRequest =
  | { id: number; kind: "hash"; password: string }
  | { id: number; kind: "match"; answer: string; stored: string };

export interface HashReply {
  id: number;
  value: string | boolean;
}
