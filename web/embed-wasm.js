// Joins the game's code and its WebAssembly into one script, game.js, so
// that the page also works opened from disk (where browsers fetch no .wasm
// file). The WebAssembly goes in as a string of its bytes, one character a
// byte, which compresses nearly as well as the bytes themselves (base64, as
// Emscripten's SINGLE_FILE writes it, takes a third more after gzip), and
// game.js hands them to the game's code itself (Emscripten's
// instantiateWasm): KingsDungeon(module) is used as ever.
//
//   node embed-wasm.js CODE.js CODE.wasm OUTPUT.js
"use strict";

const fs = require("fs");

const [code, wasm, output] = process.argv.slice(2);
if (!output) {
  console.error("usage: node embed-wasm.js CODE.js CODE.wasm OUTPUT.js");
  process.exit(2);
}
// A string literal takes any character but its quote, the backslash and
// the line ends as it is.
const escapes = { 0x22: '\\"', 0x5c: "\\\\", 0x0a: "\\n", 0x0d: "\\r" };
let text = "";
for (const byte of fs.readFileSync(wasm)) text += escapes[byte] || String.fromCharCode(byte);
// The game made from the bytes; a failure to make it fails the game's
// promise, as it does where Emscripten makes it itself.
const instantiate = `(function (make, text) {
  KingsDungeon = function (module) {
    return new Promise(function (resolve, reject) {
      make(Object.assign({
        instantiateWasm: function (imports, instantiated) {
          var bytes = new Uint8Array(text.length);
          for (var at = 0; at < text.length; at++) bytes[at] = text.charCodeAt(at);
          WebAssembly.instantiate(bytes, imports).then(function (made) {
            instantiated(made.instance);
          }, reject);
          return {};
        }
      }, module)).then(resolve, reject);
    });
  };
})(KingsDungeon, "${text}");
`;
fs.writeFileSync(output, fs.readFileSync(code, "utf8") + instantiate, "utf8");
