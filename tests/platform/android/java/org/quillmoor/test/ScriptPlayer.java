package org.quillmoor.test;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.quillmoor.game.GameGlue;

// Plays a script of the headless runner (its commands, with the same frames
// each takes) through the glue's entry points; `dump` lines print as the
// runner prints them, so both outputs can be compared. Extra commands:
// `touch cancel X Y [ID]` (a cancelled touch, then a frame), `lose-context`
// (the context lost and a new surface), `screenshot FILE` compares with the
// picture the runner wrote there (Screens.compare).
final class ScriptPlayer {
    static final int SETTLE_FRAMES = 600;

    private final Phone phone;
    private final TestHost host;
    private final StringBuilder out;
    ScreenCheck screens = null;
    String failure = null;

    interface ScreenCheck {
        // Null when the frame on the surface matches the picture at `file`.
        String compare(Phone phone, String file);
    }

    ScriptPlayer(Phone phone, TestHost host, StringBuilder out) {
        this.phone = phone;
        this.host = host;
        this.out = out;
    }

    private float[] pixel(String x, String y) {
        return GameProbe.designToFrame(Float.parseFloat(x), Float.parseFloat(y));
    }

    private void touch(String phase, float[] p, int id) {
        switch (phase) {
            case "down": GameGlue.nativeTouchBegan(id, p[0], p[1]); break;
            case "move": GameGlue.nativeTouchesMoved(new int[] {id}, new float[] {p[0]}, new float[] {p[1]}); break;
            case "up": GameGlue.nativeTouchEnded(id, p[0], p[1]); break;
            case "cancel":
                GameGlue.nativeTouchesCancelled(new int[] {id}, new float[] {p[0]}, new float[] {p[1]});
                break;
            default: throw new IllegalArgumentException("touch " + phase);
        }
        phone.frame();
    }

    private boolean settle() {
        for (int i = 0; i < SETTLE_FRAMES && !GameProbe.sceneSettled(); i++) phone.frame();
        return true;
    }

    // False (with `failure` set) when an expectation failed.
    boolean play(List<String> lines, String name) {
        int number = 0;
        for (String raw : lines) {
            number++;
            String line = raw.strip();
            if (line.isEmpty() || line.startsWith("#")) continue;
            String[] w = line.split("\\s+");
            switch (w[0]) {
                case "frames": phone.frames(Long.parseLong(w[1])); break;
                case "wait": phone.frames(Math.round(Double.parseDouble(w[1]) * 60)); break;
                case "touch": touch(w[1], pixel(w[2], w[3]), w.length > 4 ? Integer.parseInt(w[4]) : 0); break;
                case "tap": {
                    float[] p = pixel(w[1], w[2]);
                    touch("down", p, 0);
                    touch("up", p, 0);
                    break;
                }
                case "drag": {
                    float x1 = Float.parseFloat(w[1]), y1 = Float.parseFloat(w[2]);
                    float x2 = Float.parseFloat(w[3]), y2 = Float.parseFloat(w[4]);
                    int steps = w.length > 5 ? Integer.parseInt(w[5]) : 10;
                    touch("down", GameProbe.designToFrame(x1, y1), 0);
                    for (int i = 1; i <= steps; i++) {
                        float t = (float) i / (float) steps;
                        touch("move", GameProbe.designToFrame(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t), 0);
                    }
                    touch("up", GameProbe.designToFrame(x2, y2), 0);
                    break;
                }
                case "key":
                    GameGlue.nativeBack();
                    phone.frame();
                    break;
                case "background":
                    GameGlue.nativePause();
                    phone.frame();
                    break;
                case "foreground":
                    GameGlue.nativeResume();
                    phone.frame();
                    break;
                case "lose-context": phone.loseContext(); break;
                case "expect-scene": {
                    settle();
                    String running = GameProbe.runningScene();
                    if (!running.equals(w[1])) {
                        failure = name + ":" + number + ": expected scene " + w[1] + ", running " + running;
                        return false;
                    }
                    break;
                }
                case "expect-ended": {
                    // The end finishes the activity; the engine is gone after it.
                    for (int i = 0; i < SETTLE_FRAMES && host.quits == 0; i++) phone.frame();
                    if (host.quits == 0) {
                        failure = name + ":" + number + ": expected the app to have ended";
                        return false;
                    }
                    break;
                }
                case "dump": out.append(GameProbe.dump()); break;
                case "screenshot": {
                    if (screens == null) break;
                    String problem = screens.compare(phone, w[1]);
                    if (problem != null) {
                        failure = name + ":" + number + ": " + problem;
                        return false;
                    }
                    break;
                }
                case "log": break;
                default: throw new IllegalArgumentException(name + ":" + number + ": unknown command " + w[0]);
            }
        }
        return true;
    }

    boolean play(Path script) throws IOException {
        return play(Files.readAllLines(script), script.getFileName().toString());
    }
}
