// The peer comparison for builder_bench, run by hand: two npm word-search generators,
// wordsearch (0.1.0) and @blex41/word-search (1.2.0), make puzzles from the same word list
// with all eight directions on the workloads of builder_bench; the script reports puzzles
// per second and the share of the words placed.
//   npm install --prefix /tmp/peer wordsearch@0.1.0 @blex41/word-search@1.2.0
//   NODE_PATH=/tmp/peer/node_modules node bench/peer_word_search.js
// Nothing of either package is part of the build.
const fs = require("fs");
const path = require("path");
const WordSearch = require("@blex41/word-search");
const wordsearch = require("wordsearch");

// wordsearch takes only lower-case words (it drops the others without a word).
const peers = {
  wordsearch: (dictionary, side) =>
    dictionary.length - wordsearch(dictionary.lower, side, side).unplaced.length,
  "@blex41/word-search": (dictionary, side) =>
    new WordSearch({ cols: side, rows: side, dictionary, maxWords: dictionary.length }).words
      .length,
};

const words = fs
  .readFileSync(path.join(__dirname, "data", "english-words.txt"), "latin1")
  .split("\n")
  .filter((line) => line && !line.startsWith("#"));

// A fixed shuffle, so that every run takes the same words.
function pick(count, seed) {
  const list = words.slice();
  let state = seed;
  for (let i = list.length - 1; i > 0; --i) {
    state = (state * 1103515245 + 12345) % 2147483648;
    const j = state % (i + 1);
    [list[i], list[j]] = [list[j], list[i]];
  }
  return list.slice(0, count);
}

for (const [name, make] of Object.entries(peers))
  for (const [side, count] of [[15, 20], [30, 100], [30, 330]]) {
    const dictionary = pick(count, count);
    dictionary.lower = dictionary.map((word) => word.toLowerCase());
    let made = 0;
    let placed = 0;
    // Processor time, as builder_bench counts it, so that a busy machine counts less.
    const start = process.cpuUsage();
    let elapsed = 0;
    while (elapsed < 2) {
      placed += make(dictionary, side);
      ++made;
      const used = process.cpuUsage(start);
      elapsed = (used.user + used.system) / 1e6;
    }
    console.log(
      `${name} ${side}x${side}x${count}: ${(made / elapsed).toFixed(1)} puzzles/s, ` +
        `${((100 * placed) / (made * count)).toFixed(0)}% of the words placed`
    );
  }
