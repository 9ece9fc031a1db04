// The reference for BigNumber::ToString: the same short display form (up to two decimals below
// 10, one below 100, none from 100, then the grade suffix) built on break_infinity.js, timed
// under node. Run by scripts/bench-js, which installs the package into build/ for this alone.
import Decimal from "break_infinity.js";

const Operands = 1024;
const Calls = 2_000_000;
const Rounds = 5;

// Seeded pseudo-random amounts from 0.001 to 999.999 at grades 0 to 8, as in bignumber_bench.
function* random(seed) {
  let state = seed >>> 0;
  for (;;) {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    yield state / 4294967296;
  }
}
const generator = random(20001);
const operands = [];
for (let i = 0; i < Operands; ++i) {
  const base = 0.001 + generator.next().value * (999.999 - 0.001);
  const grade = Math.floor(generator.next().value * 9);
  operands.push(new Decimal(base).times(Decimal.pow(1000, grade)));
}

const Short = ["", "K", "M", "B", "T"];
function suffix(grade) {
  if (grade < Short.length) return Short[grade];
  const letter = String.fromCharCode(97 + ((grade - 5) % 26));
  return letter + letter;
}

function shortForm(value) {
  const grade = Math.floor(value.exponent / 3);
  const base = value.mantissa * Math.pow(10, value.exponent - grade * 3);
  const magnitude = Math.abs(base);
  const decimals = magnitude < 10 ? 2 : magnitude < 100 ? 1 : 0;
  let text = base.toFixed(decimals);
  if (decimals > 0) {
    let end = text.length;
    while (text.charCodeAt(end - 1) === 48) --end;
    if (text.charCodeAt(end - 1) === 46) --end;
    text = text.slice(0, end);
  }
  return text + suffix(grade);
}

const results = [];
let sink = 0;
for (let round = 0; round < Rounds; ++round) {
  const start = process.hrtime.bigint();
  for (let i = 0; i < Calls; ++i) sink += shortForm(operands[i & (Operands - 1)]).length;
  const elapsed = Number(process.hrtime.bigint() - start);
  results.push(elapsed / Calls);
}
results.sort((a, b) => a - b);
console.log(`break_infinity.js short form: median ${results[Rounds >> 1].toFixed(1)} ns per call ` +
  `(${Rounds} rounds of ${Calls} calls; checksum ${sink})`);
