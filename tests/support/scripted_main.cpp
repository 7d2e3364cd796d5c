// The terminal game with scripted dice (see ScriptedProgram.h).
#include "NativeGame.h"
#include "ScriptedProgram.h"
#include "TerminalFrontEnd.h"

int main(int argc, char** argv) {
  return runScripted(argc, argv,
                     [](GameStart& start, const Playthrough::DiceMaker& dice) {
                       TerminalFrontEnd terminal;
                       return playNativeGame(terminal, start, dice);
                     });
}
