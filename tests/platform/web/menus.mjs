// The way through the menus to a level, shared by the browser tests.

// Places in design points (origin bottom-left) of a 320-point-wide screen
// whose height is H; the route scripts' README lists them.
export const at = (H) => ({
  start: [160, H - 260],
  store: [230, H - 410],
  sound: [296, H - 290],
  quit: [280, H - 30],
  easy: [120, H - 130],
  level: (n) => [((n % 5) + 1) * (320 / 6), 0.84 * H - (320 / 6.5) * Math.floor(n / 5)],
  next: [230, 254.444],
});

export async function toLevelPages(game) {
  const H = (await game.state()).design[1];
  await game.expectScene('AppMainMenuScene');
  await game.tap(...at(H).start);
  await game.expectScene('AppLevelScene');
  await game.tap(...at(H).easy);
  await game.expectScene('AppLevelSubScene');
}

// From the level pages into play, past the two opening phases.
export async function openLevel(game, index) {
  await game.tap(...at((await game.state()).design[1]).level(index));
  await game.expectScene('AppGameScenePre');
  await game.frames(2);
  await game.expectScene('AppGameScene');
  await game.frames(240);
}
