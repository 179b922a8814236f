package org.quillmoor.test;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

// The frame on the GL surface against the software painter's picture of the
// same frame, as a player would see them differ: in 16 x 16 blocks, by the
// mean difference of each colour channel (at most 2 of 255), so a few pixels
// at an edge may differ but no area may. The GL frame is written beside the
// picture as NAME-jni.png, to look at.
final class FrameMatch implements ScriptPlayer.ScreenCheck {
    static final int BLOCK = 16;
    static final double MEAN_LIMIT = 2.0;

    private final File folder;
    int compared = 0;

    FrameMatch(File folder) {
        this.folder = folder;
    }

    @Override
    public String compare(Phone phone, String file) {
        byte[] gl = phone.pixels();
        if (gl == null) return "no pixels read back";
        BufferedImage soft;
        try {
            soft = ImageIO.read(new File(folder, file));
        } catch (IOException e) {
            return "cannot read " + file + ": " + e.getMessage();
        }
        if (soft == null || soft.getWidth() != phone.width || soft.getHeight() != phone.height) {
            return file + " is not a " + phone.width + " x " + phone.height + " picture";
        }
        double worst = 0;
        int failing = 0;
        for (int by = 0; by < phone.height; by += BLOCK) {
            for (int bx = 0; bx < phone.width; bx += BLOCK) {
                long[] sums = new long[3];
                int count = 0;
                for (int y = by; y < Math.min(by + BLOCK, phone.height); y++) {
                    for (int x = bx; x < Math.min(bx + BLOCK, phone.width); x++) {
                        int rgb = soft.getRGB(x, y);
                        int at = (y * phone.width + x) * 4;
                        for (int c = 0; c < 3; c++) {
                            int s = (rgb >> (16 - 8 * c)) & 0xff;
                            sums[c] += Math.abs(s - (gl[at + c] & 0xff));
                        }
                        count++;
                    }
                }
                for (long sum : sums) {
                    double mean = (double) sum / count;
                    worst = Math.max(worst, mean);
                    if (mean > MEAN_LIMIT) failing++;
                }
            }
        }
        compared++;
        System.err.printf("%s: worst block mean difference %.2f of 255%n", file, worst);
        writeFrame(phone, gl, new File(folder, file.replace(".png", "") + "-jni.png"));
        if (failing == 0) return null;
        return file + ": " + failing + " block channels differ by more than " + MEAN_LIMIT + " (worst " + worst
            + ")";
    }

    private static void writeFrame(Phone phone, byte[] gl, File out) {
        BufferedImage image = new BufferedImage(phone.width, phone.height, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < phone.height; y++) {
            for (int x = 0; x < phone.width; x++) {
                int at = (y * phone.width + x) * 4;
                image.setRGB(x, y, ((gl[at] & 0xff) << 16) | ((gl[at + 1] & 0xff) << 8) | (gl[at + 2] & 0xff));
            }
        }
        try {
            ImageIO.write(image, "png", out);
        } catch (IOException e) {
            System.err.println("cannot write " + out + ": " + e.getMessage());
        }
    }
}
