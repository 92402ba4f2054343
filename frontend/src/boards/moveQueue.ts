// Moves of one board run one after another, so two quick drops cannot store a mixed order.
export interface MoveQueue {
  run<T>(job: () => Promise<T>): Promise<T>;
}

export function createMoveQueue(): MoveQueue {
  let tail: Promise<unknown> = Promise.resolve();
  return {
    run<T>(job: () => Promise<T>): Promise<T> {
      const next = tail.then(job, job);
      tail = next.catch(() => undefined);
      return next;
    },
  };
}

const queues = new Map<string, MoveQueue>();

/** The queue of one board, made on first use. */
export function boardQueue(boardId: string): MoveQueue {
  let queue = queues.get(boardId);
  if (!queue) {
    queue = createMoveQueue();
    queues.set(boardId, queue);
  }
  return queue;
}
